// Windows says whether a full-screen program, a Direct3D game or presentation mode has the
// user, for the whole desktop; it sends no message when that changes, so the reminder asks
// when one is due (setScreen, refresh) and nothing wakes at rest.
#include "reminder/platform/FullScreenWatch.h"

#include "reminder/platform/windows/UserState.h"

#include <QScreen>

namespace nudgewell {

FullScreenWatch::FullScreenWatch(QObject* parent) : QObject(parent) { refresh(); }

FullScreenWatch::~FullScreenWatch() = default;

void FullScreenWatch::setScreen(QScreen* screen)
{
    m_screen = screen;
    refresh();
}

void FullScreenWatch::setGeometry(const QRect& nativeRect) { m_geometry = nativeRect; }

bool FullScreenWatch::nativeEventFilter(const QByteArray&, void*, qintptr*) { return false; }

void FullScreenWatch::refresh() { set(UserState::fullScreen(UserState::current())); }

void FullScreenWatch::set(bool fullScreen)
{
    if (m_fullScreen == fullScreen) return;
    m_fullScreen = fullScreen;
    Q_EMIT fullScreenChanged(fullScreen);
}

} // namespace nudgewell
