#pragma once
// The main window's notification-area icon. Hidden until made visible.
#include <QObject>

class TrayArea : public QObject {
    Q_OBJECT
public:
    explicit TrayArea(QObject* parent = nullptr);
    ~TrayArea() override;

    bool Visible() const { return m_visible; }
    void setVisible(bool on);

Q_SIGNALS:
    void visibleChanged(bool on);

private:
    bool m_visible = false;
};
