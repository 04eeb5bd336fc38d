// The keyboard's type-ahead queue and single-key reads, and the prompted input: the
// prompt, the edited answer line, and "Redo from start" until the answer is accepted.
#include "platform/input/keyboard.h"
#include "platform/host.h"
#include "platform/input/answer_rules.h"
#include "platform/screen/text_screen.h"
#include <optional>

namespace {
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t escape = 27;
constexpr std::uint8_t firstPrintable = 32;
constexpr std::uint8_t space = ' ';

// A key as the game reads it: its character, or character 0 and the scan code.
std::string keyText(Key key) {
    if (key.character != 0) {
        return std::string(1, static_cast<char>(key.character));
    }
    return std::string{'\0', static_cast<char>(key.scanCode)};
}

// Shows the input mark while an answer is read, and takes it away on every way out.
class InputMark {
public:
    explicit InputMark(TextScreen& text) : text_(text) { text_.setInputMark(true); }
    ~InputMark() { text_.setInputMark(false); }
    InputMark(const InputMark&) = delete;
    InputMark& operator=(const InputMark&) = delete;

private:
    TextScreen& text_;
};
} // namespace

class Keyboard::Waiting {
public:
    Waiting(Keyboard& keyboard, KeyWait wait) : keyboard_(keyboard) { keyboard_.waiting_ = wait; }
    ~Waiting() { keyboard_.waiting_ = KeyWait::nothing; }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    Keyboard& keyboard_;
};

void Keyboard::pushKey(Key key) {
    looks_.keyArrived(key);
    if (queue_.size() < queueCapacity) {
        queue_.push_back(key);
    }
}

bool Keyboard::queueEmpty() {
    looks_.look(LookKind::keys);
    return queue_.empty();
}

Key Keyboard::popKey() {
    const Key key = queue_.front();
    queue_.pop_front();
    return key;
}

Key Keyboard::nextKey() {
    while (queueEmpty()) {
        host::waitForInput();
    }
    return popKey();
}

std::string Keyboard::waitKey(KeyWait wait) {
    const Waiting waiting(*this, wait);
    return keyText(nextKey());
}

std::string Keyboard::pollKey() {
    waiting_ = KeyWait::anyKey;
    host::pollKeys();
    if (queueEmpty()) {
        return "";
    }
    waiting_ = KeyWait::nothing;
    return keyText(popKey());
}

void Keyboard::offerAnyKey() {
    if (waiting_ == KeyWait::anyKey && queue_.empty()) {
        pushKey(Key{space, 0});
    }
}

float Keyboard::askNumber(std::string_view prompt, bool questionMark) {
    const Waiting waiting(*this, KeyWait::number);
    while (true) {
        showPrompt(prompt, questionMark);
        const std::string line = readAnswerLine();
        text_.lineEnd();
        const NumberAnswer answer = parseNumberAnswer(line);
        if (answer.status == NumberAnswer::Status::accepted) {
            return answer.value;
        }
        redoFromStart(answer.status == NumberAnswer::Status::overflow);
    }
}

std::string Keyboard::askText(std::string_view prompt, bool questionMark) {
    const Waiting waiting(*this, KeyWait::text);
    while (true) {
        showPrompt(prompt, questionMark);
        const std::string line = readAnswerLine();
        text_.lineEnd();
        if (std::optional<std::string> answer = parseTextAnswer(line)) {
            return *answer;
        }
        redoFromStart(false);
    }
}

void Keyboard::showPrompt(std::string_view prompt, bool questionMark) {
    // The prompt starts at the cursor, wherever that is: no fit rule.
    for (const char c : prompt) {
        text_.putCharacter(static_cast<std::uint8_t>(c));
    }
    if (questionMark) {
        text_.putCharacter('?');
        text_.putCharacter(' ');
    }
}

void Keyboard::redoFromStart(bool overflow) {
    text_.lineEnd();
    if (overflow) {
        text_.printLine("Overflow");
    }
    text_.printLine("Redo from start");
}

std::string Keyboard::readAnswerLine() {
    const InputMark mark(text_);
    std::string answer;
    while (true) {
        const Key key = nextKey();
        if (key.character == enter) {
            return answer;
        }
        if (key.character == backspace) {
            if (!answer.empty()) {
                answer.pop_back();
                text_.eraseBack();
            }
        } else if (key.character == escape) {
            for (; !answer.empty(); answer.pop_back()) {
                text_.eraseBack();
            }
        } else if (key.character < firstPrintable) {
            // Keys without a character and the other control keys do not edit the line.
        } else if (answer.size() >= maxAnswerLength) {
            host::beep();
        } else {
            answer += static_cast<char>(key.character);
            text_.putCharacter(key.character);
        }
    }
}
