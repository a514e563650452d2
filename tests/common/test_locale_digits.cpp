// Numbers in the locale's digits, and typed numbers read in either kind.
#include "common/LocaleDigits.h"

#include <QtTest>

// Checks localDigits on single values, localDigitsInText on running text, and westernDigits, which
// reads typed numbers without a locale.
class TestLocaleDigits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void localDigits_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Saudi Arabia's locale writes Arabic-Indic digits and Morocco's writes Western ones, so
        // the two locales convert in opposite directions.
        const QLocale sa(QLocale::Arabic, QLocale::SaudiArabia), ma(QLocale::Arabic, QLocale::Morocco);
        const QLocale c = QLocale::c();
        QTest::newRow("ar_SA time") << sa << QStringLiteral("05:12") << QStringLiteral("٠٥:١٢");
        // A point between digits becomes the Arabic decimal separator "٫"; the minus sign stays as
        // it is.
        QTest::newRow("ar_SA decimal") << sa << QStringLiteral("-21.4266") << QStringLiteral("-٢١٫٤٢٦٦");
        // A full stop after a number is not between two digits, so it stays a full stop.
        QTest::newRow("ar_SA full stop after a number") << sa << QStringLiteral("من 90 إلى 90.")
                                                        << QStringLiteral("من ٩٠ إلى ٩٠.");
        // Persian digits are converted to the Arabic-Indic digits this locale uses.
        QTest::newRow("ar_SA Persian digits") << sa << QStringLiteral("۱۲") << QStringLiteral("١٢");
        // For Morocco, Arabic-Indic digits and the Arabic decimal separator go back to Western
        // digits and a point.
        QTest::newRow("ar_MA Arabic-Indic in") << ma << QStringLiteral("٢١٫٥ هـ ١٤٤٨") << QStringLiteral("21.5 هـ 1448");
        // The C locale also maps Arabic-Indic digits back to Western ones.
        QTest::newRow("C offset") << c << QStringLiteral("UTC+٥:٣٠") << QStringLiteral("UTC+5:30");
        // The point is not between digits and stays; only the digit is converted.
        QTest::newRow("point not between digits") << sa << QStringLiteral("v1.x") << QStringLiteral("v١.x");
    }
    void localDigits()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(suite::localDigits(text, locale), shown);
    }

    // Running text: the numbers of its words follow the locale, addresses and file names stay whole.
    void localDigitsInText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QLocale eg(QLocale::Arabic, QLocale::Egypt), ma(QLocale::Arabic, QLocale::Morocco);
        // Digits at the start of a line, as in the "2-" list marker after the newline, are
        // converted too.
        QTest::newRow("ar_EG count and list") << eg << QStringLiteral("وعددها 155 عبارة\n2- للمصممين")
                                              << QStringLiteral("وعددها ١٥٥ عبارة\n٢- للمصممين");
        QTest::newRow("ar_EG version") << eg << QStringLiteral("رقم الاصدار: 3.07") << QStringLiteral("رقم الاصدار: ٣٫٠٧");
        // The address, including its version digits, is left exactly as written; only the number
        // standing alone after it is converted.
        QTest::newRow("ar_EG address kept") << eg << QStringLiteral("https://example.com/nudgewell-3.07.zip أو 2")
                                            << QStringLiteral("https://example.com/nudgewell-3.07.zip أو ٢");
        QTest::newRow("ar_MA back to Western") << ma << QStringLiteral("عرض ٢٣١ بكسل") << QStringLiteral("عرض 231 بكسل");
    }
    void localDigitsInText()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(suite::localDigitsInText(text, locale), shown);
    }

    void westernDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        // westernDigits takes no locale: any typed digit kind becomes Western digits, and "٫"
        // becomes ".".
        QTest::newRow("Arabic-Indic and decimal sign") << QStringLiteral("٢١٫٥") << QStringLiteral("21.5");
        QTest::newRow("Persian digits") << QStringLiteral("۳۹") << QStringLiteral("39");
        // U+061C and U+200F are dropped, and U+2212 is read as an ASCII minus, so "-30" is what
        // remains.
        QTest::newRow("minus sign and marks") << QStringLiteral("\u061C\u2212٣٠\u200F") << QStringLiteral("-30");
        QTest::newRow("Western as typed") << QStringLiteral("-33.8688") << QStringLiteral("-33.8688");
    }
    void westernDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        QCOMPARE(suite::westernDigits(typed), read);
    }
};

QTEST_GUILESS_MAIN(TestLocaleDigits)
#include "test_locale_digits.moc"
