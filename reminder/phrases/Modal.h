#pragma once
// Modal showing of the phrase windows and the short pause of the editor.
#include <functional>

class QWidget;

namespace nudgewell {

namespace phrases {

// Shows w application-modal and returns once it is hidden, closed or destroyed.
void runModal(QWidget* w);
// Tests replace the blocking show by their own (usually a plain show); empty restores it.
void setModalHook(std::function<void(QWidget*)> hook);

// Holds the user-interface thread for ms milliseconds; under a manual clock, moves that
// clock instead.
void pause(int ms);

} // namespace phrases

} // namespace nudgewell
