#pragma once
// The reminder's own settings files beside the classic ones: lines "key=value" in UTF-8, with
// "#" comments. The values are taken out key by key so that each complaint names its key, in
// Arabic, for the settings window to show.
#include <QByteArray>
#include <QHash>
#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <optional>

namespace nudgewell {

class KeyValueReader {
public:
    explicit KeyValueReader(const QByteArray& bytes)
    {
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r')) line.chop(1);
            const QString text = QString::fromUtf8(line).trimmed();
            if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
            const int eq = int(text.indexOf(QLatin1Char('=')));
            if (eq <= 0) continue;
            m_values.insert(text.left(eq).trimmed(), text.mid(eq + 1).trimmed());
        }
    }

    QStringList problems;

    static QString fellBack(const QString& key, const QString& value)
    {
        return QStringLiteral("قيمة «%1» غير صالحة (%2)، استُعملت القيمة الافتراضية").arg(key, value);
    }
    static QString missingValue(const QString& key)
    {
        return QStringLiteral("لا قيمة لـ«%1»، استُعملت القيمة الافتراضية").arg(key);
    }

    bool has(const QString& key) const { return m_values.contains(key); }
    QString raw(const QString& key) const { return m_values.value(key); }

    // The value of key, or nothing (with the complaint made) when it is missing.
    std::optional<QString> value(const char* key)
    {
        const QString k = QString::fromLatin1(key);
        if (!m_values.contains(k)) {
            problems << missingValue(k);
            return std::nullopt;
        }
        return m_values.value(k);
    }

    void integer(const char* key, int low, int high, int& out)
    {
        const auto v = value(key);
        if (!v) return;
        bool ok = false;
        const int n = v->toInt(&ok);
        if (ok && n >= low && n <= high) out = n;
        else problems << fellBack(QString::fromLatin1(key), *v);
    }

    void boolean(const char* key, bool& out)
    {
        const auto v = value(key);
        if (!v) return;
        if (*v == QLatin1String("true")) out = true;
        else if (*v == QLatin1String("false")) out = false;
        else problems << fellBack(QString::fromLatin1(key), *v);
    }

    template <typename T, typename F>
    void choice(const char* key, F fromKey, T& out)
    {
        const auto v = value(key);
        if (!v) return;
        if (const auto c = fromKey(*v)) out = *c;
        else problems << fellBack(QString::fromLatin1(key), *v);
    }

private:
    QHash<QString, QString> m_values;
};

// Builds a file's lines, ended by LF.
class KeyValueWriter {
public:
    // A value cut at a line break cannot smuggle another key into the file.
    KeyValueWriter& text(const char* key, const QString& value)
    {
        QString v = value;
        v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_bytes += QByteArray(key) + '=' + v.trimmed().toUtf8() + '\n';
        return *this;
    }
    KeyValueWriter& integer(const char* key, int value) { return text(key, QString::number(value)); }
    KeyValueWriter& flag(const char* key, bool value)
    {
        return text(key, value ? QStringLiteral("true") : QStringLiteral("false"));
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace nudgewell
