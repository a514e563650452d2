/*
 * Checks the Arabic wording of counts: suite::counted picks the noun form for a count, and
 * suite::countedMinutes writes a number of minutes as hours and minutes. Each _data slot fills a
 * table of rows, and Qt Test runs the matching slot once per row, fetching its columns with QFETCH
 * and comparing the result with the expected text. The expected texts follow the count: 1 has no
 * digits and a "one" word after the noun, 2 is a dual form, 3 to 10 take the plural, and 11 up,
 * like 0, keep a singular.
 */
#include "common/CountedNoun.h"

#include <QtTest>

using suite::Counted;

class TestCountedNoun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nounFollowsTheNumber_data()
    {
        QTest::addColumn<qint64>("count");
        // The noun is stored as an int column and turned back into Counted in
        // nounFollowsTheNumber.
        QTest::addColumn<int>("noun");
        QTest::addColumn<QString>("text");
        struct Row {
            qint64 count;
            Counted noun;
            const char* text;
        };
        // Past a hundred only the last two digits choose the form: 103 ends in 03 and takes the
        // plural like 3, 111 ends in 11 and takes the same form as 30, and 100 ends in 00 and
        // keeps the singular like 0.
        const Row rows[] = {
            {1, Counted::Minute, "دقيقة واحدة"},
            {2, Counted::Minute, "دقيقتان"},
            {3, Counted::Minute, "3 دقائق"},
            {10, Counted::Minute, "10 دقائق"},
            {11, Counted::Minute, "11 دقيقة"},
            {59, Counted::Minute, "59 دقيقة"},
            {0, Counted::Minute, "0 دقيقة"},
            {1, Counted::Hour, "ساعة واحدة"},
            {2, Counted::Hour, "ساعتان"},
            {5, Counted::Hour, "5 ساعات"},
            {23, Counted::Hour, "23 ساعة"},
            {1, Counted::Day, "يوم واحد"},
            {2, Counted::Day, "يومان"},
            {7, Counted::Day, "7 أيام"},
            {30, Counted::Day, "30 يوماً"},
            // Past a hundred the last two digits decide.
            {100, Counted::Day, "100 يوم"},
            {101, Counted::Minute, "101 دقيقة"},
            {102, Counted::Minute, "102 دقيقة"},
            {103, Counted::Minute, "103 دقائق"},
            {111, Counted::Day, "111 يوماً"},
            {3660, Counted::Day, "3660 يوماً"},
        };
        for (const Row& r : rows)
            QTest::addRow("%lld %d", r.count, int(r.noun)) << r.count << int(r.noun) << QString::fromUtf8(r.text);
    }
    void nounFollowsTheNumber()
    {
        QFETCH(qint64, count);
        QFETCH(int, noun);
        QFETCH(QString, text);
        QCOMPARE(suite::counted(count, Counted(noun)), text);
    }

    void minutesAsHoursAndMinutes_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        // Whole hours drop the minutes part: 60 gives only the hour text.
        QTest::newRow("one minute") << qint64(1) << QStringLiteral("دقيقة واحدة");
        QTest::newRow("under an hour") << qint64(45) << QStringLiteral("45 دقيقة");
        QTest::newRow("an hour") << qint64(60) << QStringLiteral("ساعة واحدة");
        // Hours and minutes are joined by "و" written against the minutes, with no space: 65
        // splits into 1 hour and 5 minutes.
        QTest::newRow("hour and minutes") << qint64(65) << QStringLiteral("ساعة واحدة و5 دقائق");
        // 122 is 2 hours and 2 minutes, so both halves take the dual form.
        QTest::newRow("two hours and two") << qint64(122) << QStringLiteral("ساعتان ودقيقتان");
        // 690 minutes is 11 hours and 30 minutes; both counts are 11 or more, so both nouns stay
        // singular.
        QTest::newRow("many hours") << qint64(11 * 60 + 30) << QStringLiteral("11 ساعة و30 دقيقة");
    }
    void minutesAsHoursAndMinutes()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(suite::countedMinutes(minutes), text);
    }
};

QTEST_APPLESS_MAIN(TestCountedNoun)
#include "test_counted_noun.moc"
