#pragma once
// A spin box that shows its number in the locale's digits (see LocaleDigits.h) and reads typed
// digits of either kind.
#include "common/LocaleDigits.h"

#include <QSpinBox>

namespace suite {

class NumberBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override { return localDigits(QString::number(value)); }

    int valueFromText(const QString& text) const override
    {
        bool ok = false;
        const int v = number(text, &ok);
        return ok ? v : value();
    }

    QValidator::State validate(QString& input, int& pos) const override
    {
        Q_UNUSED(pos);
        const QString core = bare(input);
        if (core.isEmpty() || core == QLatin1String("-") || core == QLatin1String("+"))
            return QValidator::Intermediate;
        if (!specialValueText().isEmpty() && input == specialValueText()) return QValidator::Acceptable;
        bool ok = false;
        const int v = number(input, &ok);
        if (!ok) return QValidator::Invalid;
        return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }

private:
    QString bare(QString text) const
    {
        if (!prefix().isEmpty() && text.startsWith(prefix())) text.remove(0, prefix().size());
        if (!suffix().isEmpty() && text.endsWith(suffix())) text.chop(suffix().size());
        return westernDigits(text).trimmed();
    }
    int number(const QString& text, bool* ok) const
    {
        if (!specialValueText().isEmpty() && text == specialValueText()) {
            *ok = true;
            return minimum();
        }
        return bare(text).toInt(ok);
    }
};

} // namespace suite
