// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboards.h"

#include "messagereader.h"

#include <RtMidi.h>
#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace midi {

namespace {

constexpr auto scanInterval = std::chrono::milliseconds(500);
// A try to reach a JACK server that is not there costs a few milliseconds of libjack's set-up.
constexpr auto jackRetryInterval = std::chrono::seconds(2);
// How long the owner waits for the listening thread to let every port go.
constexpr auto stopLimit = std::chrono::seconds(2);
const std::string clientName = "lecture-cles";
const std::string inputName = "clavier";

// A missing MIDI system is no error for the pupil: nothing goes to the terminal either.
void silentRtMidi(RtMidiError::Type, const std::string&, void*) {}
void silentJack(const char*) {}
void silentAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceMidiLibraries() {
    jack_set_error_function(silentJack);
    jack_set_info_function(silentJack);
    snd_lib_error_set_handler(silentAlsa);
}

// JACK ports that stand for ALSA sequencer ports (jackd's own bridge, a2jmidid, PipeWire's
// bridge): heard through the sequencer already, and a key heard twice would answer twice.
bool mirrorsAlsaPort(const std::string& jackPort) {
    for (const char* bridge : {"system:", "a2j:", "Midi-Bridge:"}) {
        if (jackPort.starts_with(bridge)) {
            return true;
        }
    }
    return false;
}

// The output ports of a JACK server, when one runs; it is never started.
class JackPorts {
  public:
    JackPorts() = default;
    JackPorts(const JackPorts&) = delete;
    JackPorts& operator=(const JackPorts&) = delete;
    ~JackPorts() {
        if (client_ != nullptr && !serverGone()) {
            jack_client_close(client_);
            delete gone_;
        }
    }

    // The server this client knew has gone. libjack crashes when a client of a server that
    // has gone is closed: such a client, and the ports opened through it, are left as they
    // are, once per server that goes.
    bool serverGone() const { return client_ != nullptr && gone_->load(); }

    // Empty when no server runs, or the one that ran has gone.
    std::vector<std::string> list() {
        if (serverGone()) {
            client_ = nullptr;
            gone_ = nullptr;
        }
        if (client_ == nullptr && !connect()) {
            return {};
        }
        std::vector<std::string> names;
        const char** ports =
            jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
        if (ports != nullptr) {
            for (const char** port = ports; *port != nullptr; ++port) {
                names.emplace_back(*port);
            }
            jack_free(static_cast<void*>(ports));
        }
        return names;
    }

  private:
    bool connect() {
        const auto now = std::chrono::steady_clock::now();
        if (now < nextTry_) {
            return false;
        }
        jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, nullptr);
        if (client == nullptr) {
            nextTry_ = now + jackRetryInterval;
            return false;
        }
        // A flag of each client's own, left with the client when its server goes.
        auto* gone = new std::atomic<bool>(false);
        jack_on_shutdown(
            client, [](void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); }, gone);
        jack_activate(client);
        client_ = client;
        gone_ = gone;
        return true;
    }

    jack_client_t* client_ = nullptr;
    std::atomic<bool>* gone_ = nullptr;
    std::chrono::steady_clock::time_point nextTry_;
};

// The readable ports of the ALSA sequencer, when the system has one.
class AlsaPorts {
  public:
    bool isOpen() const { return lister_ != nullptr; }

    std::vector<std::string> list() {
        if (lister_ == nullptr && !failed_ && access("/dev/snd/seq", R_OK | W_OK) == 0) {
            try {
                lister_ = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, clientName);
                lister_->setErrorCallback(silentRtMidi);
            } catch (const std::exception&) {
                failed_ = true; // a sequencer that cannot be opened once will not be later
            }
        }
        std::vector<std::string> names;
        if (lister_ != nullptr) {
            const unsigned count = lister_->getPortCount();
            for (unsigned i = 0; i < count; ++i) {
                names.push_back(lister_->getPortName(i));
            }
        }
        return names;
    }

  private:
    std::unique_ptr<RtMidiIn> lister_;
    bool failed_ = false;
};

} // namespace

struct Keyboards::Listener {
    explicit Listener(KeyPressed pressed) : keyPressed(std::move(pressed)) {}

    // One port listened to, and the reader of its bytes, used on its MIDI thread only.
    struct Port {
        std::atomic<Listener*> listener = nullptr;
        MessageReader reader;
        std::unique_ptr<RtMidiIn> input;
    };
    using PortKey = std::pair<RtMidi::Api, std::string>;

    static void onMessage(double, std::vector<unsigned char>* bytes, void* data) {
        auto* port = static_cast<Port*>(data);
        for (const unsigned char byte : *bytes) {
            const auto note = port->reader.read(byte);
            Listener* listener = port->listener.load();
            if (note && listener != nullptr) {
                listener->tell(*note);
            }
        }
    }

    void tell(int note) {
        const std::lock_guard lock(tellMutex);
        if (keyPressed) {
            keyPressed(note);
        }
    }

    // Opens the port of this name, found again in the new client's own list.
    std::unique_ptr<Port> open(const PortKey& key) {
        auto port = std::make_unique<Port>();
        port->listener = this;
        port->input = std::make_unique<RtMidiIn>(key.first, clientName);
        port->input->setErrorCallback(silentRtMidi);
        const unsigned count = port->input->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            if (port->input->getPortName(i) == key.second) {
                port->input->setCallback(onMessage, port.get());
                port->input->openPort(i, inputName);
                if (port->input->isPortOpen()) {
                    return port;
                }
            }
        }
        return nullptr;
    }

    void scan(AlsaPorts& alsa, JackPorts& jack) {
        if (jack.serverGone()) {
            abandonJackPorts();
        }
        std::set<PortKey> present;
        for (std::string& name : alsa.list()) {
            present.emplace(RtMidi::LINUX_ALSA, std::move(name));
        }
        for (std::string& name : jack.list()) {
            if (!alsa.isOpen() || !mirrorsAlsaPort(name)) {
                present.emplace(RtMidi::UNIX_JACK, std::move(name));
            }
        }
        std::erase_if(ports, [&](const auto& entry) { return !present.contains(entry.first); });
        for (const PortKey& key : present) {
            if (!ports.contains(key) && !(key.first == RtMidi::UNIX_JACK && jack.serverGone())) {
                try {
                    if (auto port = open(key)) {
                        ports.emplace(key, std::move(port));
                    }
                } catch (const std::exception&) {
                    // Gone meanwhile, or refused: tried again at the next scan.
                }
            }
        }
    }

    // The JACK server has gone: its clients cannot be closed (see JackPorts), so the ports
    // opened on it are left as they are, and their keys, if any came, go nowhere.
    void abandonJackPorts() {
        for (auto entry = ports.begin(); entry != ports.end();) {
            if (entry->first.first == RtMidi::UNIX_JACK) {
                entry->second->listener = nullptr;
                entry->second.release();
                entry = ports.erase(entry);
            } else {
                ++entry;
            }
        }
    }

    void run() {
        silenceMidiLibraries();
        {
            AlsaPorts alsa;
            JackPorts jack;
            std::unique_lock lock(stopMutex);
            while (!stopping) {
                lock.unlock();
                try {
                    scan(alsa, jack);
                } catch (const std::exception&) {
                    // A MIDI system in trouble: the next scan starts afresh from its lists.
                }
                lock.lock();
                wake.wait_for(lock, scanInterval, [this] { return stopping; });
            }
            lock.unlock();
            if (jack.serverGone()) {
                abandonJackPorts();
            }
            ports.clear(); // before the listers
        }
        const std::lock_guard lock(stopMutex);
        finished = true;
        wake.notify_all();
    }

    std::mutex tellMutex;
    KeyPressed keyPressed; // emptied when the owner goes

    std::mutex stopMutex;
    std::condition_variable wake;
    bool stopping = false;
    bool finished = false;

    std::map<PortKey, std::unique_ptr<Port>> ports; // the listening thread's only
};

Keyboards::Keyboards(KeyPressed keyPressed)
    : listener_(std::make_shared<Listener>(std::move(keyPressed))) {
    // The thread keeps the listener alive should it outlive this object.
    std::thread([listener = listener_] { listener->run(); }).detach();
}

Keyboards::~Keyboards() {
    {
        const std::lock_guard lock(listener_->tellMutex);
        listener_->keyPressed = nullptr;
    }
    std::unique_lock lock(listener_->stopMutex);
    listener_->stopping = true;
    listener_->wake.notify_all();
    listener_->wake.wait_for(lock, stopLimit, [this] { return listener_->finished; });
}

} // namespace midi
