#pragma once
// A spin box and a text field that show their numbers in the locale's digits (see
// LocaleDigits.h) and read typed digits of either kind.
#include "common/LocaleDigits.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QValidator>

namespace suite {

// Whatever kind of digit is typed, pasted or set, the field shows the locale's: one field never
// mixes two. Its text is read through westernDigits.
class LocalDigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        Q_UNUSED(pos); // one character for one: the cursor stays where it was
        input = localDigits(input);
        return Acceptable;
    }
};

inline void showLocalDigits(QLineEdit* field)
{
    field->setValidator(new LocalDigitsValidator(field));
    field->setText(localDigits(field->text()));
}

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
        input = localDigits(input);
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
