#pragma once
// Whether the active window fills the screen the popup would appear on (a film, a game, a slide
// show). On X11 the window manager says so in _NET_ACTIVE_WINDOW and _NET_WM_STATE, and the
// X server reports each change of them and the window's unmapping or closing, so nothing here
// polls; a window that is gone or unmapped never counts (linux/FullScreenWatch.cpp). Windows
// answers for the whole desktop when asked, which refresh() does (windows/FullScreenWatch.cpp).
// Elsewhere it stays false.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QRect>

class QScreen;
struct xcb_connection_t;

namespace nudgewell {

class FullScreenWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit FullScreenWatch(QObject* parent = nullptr);
    ~FullScreenWatch() override;

    // The screen the popup appears on; its geometry is followed. Without one, the primary screen.
    void setScreen(QScreen* screen);
    // A fixed area in X pixels instead of a screen (an invalid rect goes back to the screen).
    void setGeometry(const QRect& nativeRect);
    // Asks again where the system announces nothing (Windows); on X11 the events keep it current.
    void refresh();

    bool fullScreen() const { return m_fullScreen; }
    // False on any platform but X11: the watch does nothing there.
    bool active() const { return m_connection != nullptr; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    void fullScreenChanged(bool fullScreen);

private:
    void followActiveWindow();
    void watchWindow(quint32 window);
    void forgetWindow();
    void evaluate();
    bool windowIsFullScreen() const;
    bool ownFocuslessWindow(quint32 window) const;
    QRect area() const;
    void set(bool fullScreen);

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint32 m_atomActive = 0;
    quint32 m_atomState = 0;
    quint32 m_atomFullScreen = 0;
    quint32 m_window = 0;    // the active window being watched, 0 once it is gone
    quint32 m_addedMask = 0; // the event bits this watch added to it, taken away again after
    bool m_stateFull = false; // its _NET_WM_STATE says full screen
    bool m_fullScreen = false;
    QPointer<QScreen> m_screen;
    QRect m_geometry;
};

} // namespace nudgewell
