#include "reminder/core/TrayArea.h"

TrayArea::TrayArea(QObject* parent) : QObject(parent) {}

TrayArea::~TrayArea() = default;

void TrayArea::setVisible(bool on)
{
    if (m_visible == on) return;
    m_visible = on;
    Q_EMIT visibleChanged(on);
}
