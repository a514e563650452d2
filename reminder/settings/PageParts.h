#pragma once
// The pieces the settings pages beyond the classic three are built of, so they look alike:
// right-aligned captions that name their field, check boxes named by their text, and grids
// with the same margins.
#include "common/Align.h"
#include "common/AppSetup.h"
#include "common/ClassicFont.h"
#include "common/Twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

namespace nudgewell::pageparts {

inline QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(suite::rightAligned());
    l->setBuddy(buddy);
    l->setAccessibleName(text);
    return l;
}

inline QCheckBox* check(const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setAccessibleName(text);
    return c;
}

inline QGridLayout* grid(QWidget* w)
{
    auto* g = new QGridLayout(w);
    g->setContentsMargins(suite::tw(90), suite::tw(90), suite::tw(90), suite::tw(90));
    g->setHorizontalSpacing(suite::tw(90));
    g->setVerticalSpacing(suite::tw(60));
    return g;
}

inline void setTextColor(QWidget* w, quint32 bgr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, suite::bgrColor(bgr));
    w->setPalette(pal);
}

// A wrapped note read as it is by a screen reader.
inline QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAccessibleName(text);
    l->setWordWrap(true);
    l->setAlignment(suite::rightAligned(Qt::AlignTop));
    return l;
}

} // namespace nudgewell::pageparts
