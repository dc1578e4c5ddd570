// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times the real clock-bound generation, 200 exercises per family and level, next to the span
// of clock readings each exercise used: the difference is what the engine itself costs.
#include "clock.h"
#include "display.h"
#include "drill.h"
#include "resultslog.h"
#include "tables.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
class NoDisplay : public drill::Display {
    void initlab() override {}
    void majeleve() override {}
    void affiche() override {}
    void effacenotes() override {}
    void showGrade(double) override {}
    void clearGrade() override {}
    void showStartButton() override {}
    void showClef() override {}
    void showLevel() override {}
};
class NoLog : public drill::ResultsLog {
    void Sauveresul() override {}
};
// The system clock, remembering the first and last reading of one exercise.
class CountedClock : public drill::Clock {
  public:
    int millisecondsOfDay() override {
        last = system_.millisecondsOfDay();
        if (first < 0) {
            first = last;
        }
        return last;
    }
    int first = -1;
    int last = -1;

  private:
    drill::SystemClock system_;
};

double quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * (values.size() - 1))];
}
} // namespace

int main() {
    constexpr int exercises = 200;
    NoDisplay display;
    NoLog log;
    CountedClock clock;
    drill::Drill d(display, log, clock);
    d.startUp();
    std::printf("%-8s %5s %10s %10s %14s %14s\n", "family", "level", "median ms", "p95 ms",
                "clock median", "clock p95");
    for (const int cle : {0, 7}) {
        d.changeClef(cle);
        for (const auto& niveau : drill::niveaux) {
            d.changeLevel(niveau.niveau);
            std::vector<double> durations;
            std::vector<double> readings; // clock span of the exercise, in ms
            for (int k = 0; k < exercises; ++k) {
                clock.first = -1;
                const auto start = std::chrono::steady_clock::now();
                d.startExercise([](int, int) {});
                const auto end = std::chrono::steady_clock::now();
                durations.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                readings.push_back(clock.last - clock.first);
            }
            const bool grand = drill::cleRow(cle).staff == drill::Staff::Grand;
            std::printf("%-8s %5d %10.2f %10.2f %14.2f %14.2f\n", grand ? "grand" : "single",
                        niveau.niveau, quantile(durations, 0.5), quantile(durations, 0.95),
                        quantile(readings, 0.5), quantile(readings, 0.95));
        }
    }
}
