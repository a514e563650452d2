#include "reminder/phrases/BoundText.h"

#include "reminder/core/Adodc.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace nudgewell {

namespace {
const QString kKeyColumn = QStringLiteral("Id");
}

BoundText::BoundText(QPlainTextEdit* box, const QString& column, QObject* parent)
    : QObject(parent), m_box(box), m_column(column)
{
    connect(m_box, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling) m_dirty = true;
    });
}

void BoundText::attach(Recordset* rs)
{
    detach();
    m_rs = rs;
    if (!rs) return;
    connect(rs, &Recordset::currentChanged, this, &BoundText::onCurrentChanged);
    connect(rs, &Recordset::aboutToSave, this, &BoundText::handOver);
    m_rowKey = QVariant();
    onCurrentChanged();
}

void BoundText::detach()
{
    if (m_rs) disconnect(m_rs, nullptr, this, nullptr);
    m_rs.clear();
    m_rowKey = QVariant();
    m_dirty = false;
}

QVariant BoundText::currentKey() const
{
    if (!m_rs || !m_rs->isOpen() || m_rs->Eof() || m_rs->Bof()) return QVariant();
    return m_rs->value(kKeyColumn);
}

void BoundText::onCurrentChanged()
{
    const QVariant key = currentKey();
    // A typed change stays on screen while its row is still current (a save that failed).
    if (m_dirty && key.isValid() && key == m_rowKey) return;
    m_rowKey = key;
    show(key.isValid() ? m_rs->value(m_column).toString() : QString());
}

void BoundText::handOver()
{
    if (!m_dirty || !m_rs) return;
    const QVariant key = currentKey();
    // Typed for no row, or for a row that is no longer current: it goes nowhere.
    if (!m_rowKey.isValid() || key != m_rowKey) return;
    m_dirty = false;
    m_rs->setValue(m_column, text());
}

bool BoundText::commit()
{
    if (!m_dirty || !m_rs) return true;
    if (!m_rowKey.isValid() || currentKey() != m_rowKey) {
        m_dirty = false;
        return true;
    }
    // Update asks the box for its change (aboutToSave) before it saves the row.
    if (m_rs->Update()) return true;
    // Not saved: the change stays the box's own, and the recordset holds none to lose later.
    m_rs->CancelUpdate();
    m_dirty = true;
    return false;
}

void BoundText::setDisplayText(const QString& text)
{
    m_dirty = false;
    show(text);
}

void BoundText::setFieldText(const QString& text)
{
    setDisplayText(text);
    if (!m_rs) return;
    // A null text would be stored as no value at all; an empty text is a text.
    m_rs->setValue(m_column, text.isNull() ? QStringLiteral("") : text);
}

QString BoundText::text() const
{
    // The raw text keeps no-break spaces; paragraph and line separators are line breaks.
    QString t = m_box->document()->toRawText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (t.isNull()) t = QStringLiteral("");
    return t;
}

void BoundText::show(const QString& text)
{
    m_filling = true;
    m_box->setPlainText(text);
    m_filling = false;
}

} // namespace nudgewell
