// The signals a run may meet, as the window's program takes them: every signal whose
// default action ends a program, sent from the steering hook, and a child process that
// takes them as the game does and tells how it ended.
#pragma once
#include "platform/scripted/scripted_host.h"
#include "platform/sdl/quit_signals.h"
#include "platform/window/quit_flag.h"
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct EndingSignal {
    int number;
    std::string name;
};

// Every signal whose default action ends a program and that comes from outside it (a
// fault of the program itself, such as SIGSEGV, is not among them): the terminal's
// hang-up, the keyboard's interrupt and quit, the user's two, the timers, the limits on
// processor time, input being possible, power failing, and the real-time ones.
inline std::vector<EndingSignal> endingSignals() {
    std::vector<EndingSignal> signals = {
        {SIGHUP, "SIGHUP"},       {SIGINT, "SIGINT"},       {SIGQUIT, "SIGQUIT"},
        {SIGTERM, "SIGTERM"},     {SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"},
        {SIGALRM, "SIGALRM"},     {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"},
        {SIGXCPU, "SIGXCPU"},     {SIGIO, "SIGIO"},         {SIGPWR, "SIGPWR"},
        {SIGSTKFLT, "SIGSTKFLT"}, {SIGRTMIN, "SIGRTMIN"},   {SIGRTMAX, "SIGRTMAX"}};
    return signals;
}

// Sends the signal to this process, and hands the quit it raised to the scripted host as
// the window's pump hands the pending quit to the game.
inline void sendSignal(ScriptedHost& host, int signal) {
    ::kill(::getpid(), signal);
    if (quitFlag::pending()) {
        host.requestQuit();
    }
}

// How a child process ended, from its wait status.
inline std::string describeEnd(int status) {
    if (WIFSIGNALED(status)) {
        const char* name = sigabbrev_np(WTERMSIG(status));
        return "killed by " +
               (name != nullptr ? std::string("SIG") + name
                                : "signal " + std::to_string(WTERMSIG(status))) +
               (WCOREDUMP(status) ? ", leaving a core file" : "");
    }
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case 0:
            return "ended well";
        case 1:
            return "failed a check (told above)";
        default:
            return "ended with status " + std::to_string(WEXITSTATUS(status));
        }
    }
    return "ended oddly";
}

// Runs body in a child process that takes the signals as the game's program does; its
// checks (gtest's EXPECT) are told on the child's output. Returns how the child ended:
// "ended well" when body ran to its end and every check in it held.
inline std::string inChildTakingSignals(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const testing::TestResult& result =
            *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int partsBefore = result.total_part_count();
        int status = 0;
        try {
            quitFlag::clear(); // a quit the test program heard before is not this child's
            catchQuitSignals();
            body();
        } catch (...) {
            status = 3;
        }
        for (int part = partsBefore; part < result.total_part_count(); ++part) {
            if (result.GetTestPartResult(part).failed()) {
                status = status == 0 ? 1 : status;
            }
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return "could not be run";
    }
    return describeEnd(status);
}
