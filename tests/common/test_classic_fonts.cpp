// The classic font names of the windows stand for the families the suite carries, also where a
// font of the classic name itself is installed, as Windows has MS Sans Serif, Tahoma and Arial.
#include "common/AppSetup.h"
#include "common/ClassicFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray utf16be(const QString& s)
{
    QByteArray out;
    for (QChar c : s) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

// The font file with its 'name' table replaced by one naming the given family, Windows
// records only: a stand-in for the system's font of that name.
QByteArray renamed(const QByteArray& font, const QString& family)
{
    const QList<QPair<int, QString>> names{{1, family},
                                           {2, QStringLiteral("Regular")},
                                           {4, family},
                                           {6, QString(family).remove(QLatin1Char(' '))}};
    QByteArray records, strings;
    for (const auto& [id, text] : names) {
        const QByteArray bytes = utf16be(text);
        for (quint16 v : {quint16(3), quint16(1), quint16(0x409), quint16(id), quint16(bytes.size()), quint16(strings.size())}) {
            records.append(char(v >> 8));
            records.append(char(v & 0xFF));
        }
        strings += bytes;
    }
    QByteArray table;
    for (quint16 v : {quint16(0), quint16(names.size()), quint16(6 + records.size())}) {
        table.append(char(v >> 8));
        table.append(char(v & 0xFF));
    }
    table += records + strings;

    QByteArray out = font;
    while (out.size() % 4) out.append('\0');
    const quint32 offset = quint32(out.size());
    out += table;
    while (out.size() % 4) out.append('\0');
    const int tables = qFromBigEndian<quint16>(out.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        char* entry = out.data() + 12 + 16 * i;
        if (QByteArray(entry, 4) != "name") continue;
        quint32 sum = 0;
        for (qsizetype at = offset; at < out.size(); at += 4) sum += qFromBigEndian<quint32>(out.constData() + at);
        qToBigEndian<quint32>(sum, entry + 4);
        qToBigEndian<quint32>(offset, entry + 8);
        qToBigEndian<quint32>(quint32(table.size()), entry + 12);
        return out;
    }
    return QByteArray();
}

} // namespace

class TestClassicFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        suite::registerBundledFonts();
        suite::installFontSubstitutes();
    }

    void installedNamesakeTakesNothingOver_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("points");
        QTest::newRow("every window's own") << suite::classicFamily() << 8.25;
        QTest::newRow("the Quran's verse list") << "Tahoma" << 8.25;
    }
    void installedNamesakeTakesNothingOver()
    {
        QFETCH(QString, family);
        QFETCH(qreal, points);
#ifndef Q_OS_WIN
        QSKIP("Windows' own fonts of the classic names: Linux has none, Qt's substitutes stand in");
#endif
        const QString carried = suite::substituteFamily(family);
        QVERIFY(QFontDatabase::hasFamily(carried));

        // DejaVu Sans, named like the classic family: a font the windows were not laid out in.
        QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        if (!file.open(QIODevice::ReadOnly)) QSKIP("DejaVu Sans is not installed here");
        const QByteArray namesake = renamed(file.readAll(), family);
        QVERIFY(!namesake.isEmpty());
        const int id = QFontDatabase::addApplicationFontFromData(namesake);
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{family});
        // It stands where the system's font would: a font asked for by the bare name gets it.
        QCOMPARE(QFontInfo(QFont(family)).family(), family);

        const QFont font = suite::classicFont(family, points);
        QCOMPARE(QFontInfo(font).family(), carried);
        QCOMPARE(font.pointSizeF(), points);
        QVERIFY(QFontDatabase::removeApplicationFont(id));
    }
};

QTEST_MAIN(TestClassicFonts)
#include "test_classic_fonts.moc"
