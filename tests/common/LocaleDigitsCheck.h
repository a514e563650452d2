#pragma once
// What a window shows, checked for one digit convention, the locale's: the window tests run
// each window under a table of locales (QLocale::setDefault) and look at every text it shows.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

namespace localedigits {

// The locales, and whether each writes Arabic-Indic digits.
inline void table()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("indic");
    QTest::newRow("ar_SA") << QLocale(QLocale::Arabic, QLocale::SaudiArabia) << true;
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << true;
    QTest::newRow("ar_MA") << QLocale(QLocale::Arabic, QLocale::Morocco) << false;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
}

// Sets the default locale for as long as it lives.
struct DefaultLocale {
    QLocale before;
    explicit DefaultLocale(const QLocale& l) { QLocale::setDefault(l); }
    ~DefaultLocale() { QLocale::setDefault(before); }
};

// Every text the widget and the widgets inside it show or name: labels, buttons, fields, lists,
// tabs, text boxes, frames' captions and accessible names.
inline QStringList shownTexts(QWidget* root)
{
    QStringList out;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        out << w->accessibleName();
        if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) out << e->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) out << g->title();
        if (auto* t = qobject_cast<QTextEdit*>(w)) out << t->toPlainText();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) out << t->toPlainText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    }
    out.removeAll(QString());
    return out;
}

// The texts with a digit of the other kind than the locale's; a word with a Latin letter in it
// (a web address, a file name) keeps its own digits and is left out.
inline QStringList mixed(const QStringList& texts, bool indic)
{
    QStringList out;
    for (const QString& text : texts) {
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            bool latin = false, wrong = false;
            for (const QChar c : word) {
                if (c.isLetter() && c.script() == QChar::Script_Latin) latin = true;
                const char16_t u = c.unicode();
                if (indic ? (u >= u'0' && u <= u'9') : ((u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9)))
                    wrong = true;
            }
            if (wrong && !latin) {
                out << text;
                break;
            }
        }
    }
    return out;
}

// Whether the text holds at least one digit, of the kind the locale writes.
inline bool hasLocalDigit(const QString& text, bool indic)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (indic ? (u >= 0x0660 && u <= 0x0669) : (u >= u'0' && u <= u'9')) return true;
    }
    return false;
}

} // namespace localedigits
