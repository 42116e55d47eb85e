#pragma once
// The service through which every modal question of the player passes. The player's own
// modal windows describe what they ask (ModalForm); the real service shows them and waits,
// the scripted one answers them from a queue and records what was asked, for tests.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace forms {

// What a modal window asked: its caption, its text, the captions of its buttons in order.
struct Question {
    QString title;
    QString text;
    QStringList buttons;
};

// A modal window of the player as the Dialogs service sees it.
class ModalForm {
public:
    virtual ~ModalForm() = default;
    virtual QDialog& dialog() = 0;
    virtual Question question() const = 0;
    // Answers as a click on button `index` of question().buttons would.
    virtual void press(int index) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows the form modally and returns once it has closed.
    virtual void showModal(ModalForm& form) = 0;
};

// Shows the window and waits in its own event loop until it closes.
class RealDialogs : public Dialogs {
public:
    void showModal(ModalForm& form) override;
};

// For tests: each showModal records the question, shows the window (offscreen), takes the
// next queued answer and applies it. A queued answer is a button index, or an action on
// the shown form (keys, clicks). It fails (std::logic_error) when no answer is queued or
// when the answer left the window open.
class ScriptedDialogs : public Dialogs {
public:
    using Action = std::function<void(ModalForm&)>;

    void answer(int buttonIndex);
    void answer(Action action);

    void showModal(ModalForm& form) override;

    const std::vector<Question>& asked() const { return m_asked; }
    bool pending() const { return !m_answers.empty(); }

private:
    std::deque<Action> m_answers;
    std::vector<Question> m_asked;
};

} // namespace forms
