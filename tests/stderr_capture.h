// What the program writes on standard error while an object of this kind lives, caught
// through a pipe (so a limit on file sizes does not touch it); for short texts, which
// fit in the pipe.
#pragma once
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int ends[2] = {-1, -1};
        if (::pipe(ends) == 0) {
            readEnd_ = ends[0];
            ::fcntl(readEnd_, F_SETFL, O_NONBLOCK);
            ::dup2(ends[1], STDERR_FILENO);
            ::close(ends[1]);
        }
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts standard error back and returns what was written meanwhile.
    std::string text() {
        restore();
        return text_;
    }

private:
    void restore() {
        if (saved_ < 0) {
            return;
        }
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        char buffer[4096];
        ssize_t count = 0;
        while (readEnd_ >= 0 && (count = ::read(readEnd_, buffer, sizeof buffer)) > 0) {
            text_.append(buffer, static_cast<std::size_t>(count));
        }
        if (readEnd_ >= 0) {
            ::close(readEnd_);
        }
        readEnd_ = -1;
    }

    int saved_ = -1;
    int readEnd_ = -1;
    std::string text_;
};
