/*
 * Routes message boxes either to a real modal QMessageBox or, while recording is on, to a
 * process-wide record. The record keeps each request and answers it from a queue. BeginRecording
 * resets the record and turns recording on, and QueueAnswer appends answers. Show uses up the
 * answers first in, first out, and falls back to a fixed answer for each button set. EndRecording
 * wipes everything, so later boxes are real again.
 */
#include "message_seam.h"

#include <QMessageBox>

namespace carvelle::ui {

namespace {

// This state is shared by every static member of MessageSeam; it is reset by assigning a fresh
// value.
struct Recording {
    bool active = false;
    std::deque<MessageAnswer> answers;
    std::vector<MessageRequest> shown;
};

Recording& State() {
    static Recording recording;
    return recording;
}

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Any button value other than Yes, No or Cancel becomes Ok.
MessageAnswer FromQt(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

} // namespace

MessageAnswer MessageSeam::Show(const MessageRequest& request) {
    Recording& state = State();
    if (state.active) {
        state.shown.push_back(request);
        if (!state.answers.empty()) {
            const MessageAnswer answer = state.answers.front();
            state.answers.pop_front();
            return answer;
        }
        // With the queue empty the answer depends on the buttons: Ok for Ok alone, Cancel for
        // OkCancel, and No for YesNo and YesNoCancel.
        switch (request.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::No;
        }
    }
    QMessageBox box(ToQtIcon(request.icon), request.caption, request.text,
                    ToQtButtons(request.buttons));
    return FromQt(box.exec());
}

// Assigning a fresh Recording first drops any answers and requests left over from earlier
// recording.
void MessageSeam::BeginRecording() {
    State() = Recording{};
    State().active = true;
}

void MessageSeam::EndRecording() {
    State() = Recording{};
}

void MessageSeam::QueueAnswer(MessageAnswer answer) {
    State().answers.push_back(answer);
}

// The reference points into the shared state, so a later Show or EndRecording changes or empties
// what it shows.
const std::vector<MessageRequest>& MessageSeam::Shown() {
    return State().shown;
}

bool Confirm(const QString& text) {
    return MessageSeam::Show({QStringLiteral("Confirm"), text, MessageIcon::Question,
                              MessageButtons::YesNo}) == MessageAnswer::Yes;
}

} // namespace carvelle::ui
