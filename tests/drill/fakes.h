// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock.h"
#include "display.h"
#include "drill.h"
#include "resultslog.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

// Records every display call, so tests can check what reached the screen.
class FakeDisplay : public drill::Display {
  public:
    std::vector<std::string> calls;
    std::vector<double> grades;

    void initlab() override { calls.push_back("initlab"); }
    void majeleve() override { calls.push_back("majeleve"); }
    void affiche() override { calls.push_back("affiche"); }
    void effacenotes() override { calls.push_back("effacenotes"); }
    void showGrade(double grade) override {
        calls.push_back("showGrade");
        grades.push_back(grade);
    }
    void clearGrade() override { calls.push_back("clearGrade"); }
    void showStartButton() override { calls.push_back("showStartButton"); }
    void showClef() override { calls.push_back("showClef"); }
    void showLevel() override { calls.push_back("showLevel"); }
    long count(const std::string& name) const {
        return std::count(calls.begin(), calls.end(), name);
    }
};

// Keeps the drill state as it was at each append, or fails every append when asked to.
class FakeResultsLog : public drill::ResultsLog {
  public:
    const drill::Drill* drill = nullptr;
    bool fails = false;
    int attempts = 0;
    std::vector<drill::Etat> appended;

    void Sauveresul() override {
        ++attempts;
        if (fails) {
            throw std::runtime_error("Ne peut créer le fichier x");
        }
        appended.push_back(drill->etat());
    }
};

// A clock that gives each reading `repeats` times, then moves on by `step` ms.
class FakeClock : public drill::Clock {
  public:
    FakeClock(int start, int step, int repeats) : reading_(start), step_(step), repeats_(repeats) {}
    int millisecondsOfDay() override {
        if (++served_ > repeats_) {
            served_ = 1;
            reading_ = (reading_ + step_) % 86'400'000;
        }
        return reading_;
    }
    int last() const { return reading_; }

  private:
    int reading_;
    int step_;
    int repeats_;
    int served_ = 0;
};

// A drill on fakes, started up as the window starts it.
struct DrillRig {
    FakeDisplay display;
    FakeResultsLog log;
    FakeClock clock;
    drill::Drill drill{display, log, clock};

    explicit DrillRig(FakeClock clockToUse = FakeClock(0, 1, 1)) : clock(clockToUse) {
        log.drill = &drill;
        drill.startUp();
    }
    DrillRig(const DrillRig&) = delete;
    DrillRig& operator=(const DrillRig&) = delete;
};
