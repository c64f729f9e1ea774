// The dates the schedule page's date/time edit offers, without a widget: the
// range it holds for a shown day, and what it keeps of an entry.
#include "ScheduleDateRules.h"

#include <QtTest>

using namespace ScheduleDateRules;

namespace {

// A year back and a hundred years on from 2026-12-13.
const Range kAllowed{QDate(2025, 12, 13), QDate(2126, 11, 19)};
// Lies before kAllowed.first, as kFar lies after kAllowed.last, so each one stands for a stored
// day outside the range the operator may enter.
const QDate kOld(2024, 3, 18);
const QDate kFar(2150, 6, 1);

// The default minute is 10 and the second is always 50, so every row's time carries a nonzero
// second that KeptEntry has to keep along with the day.
QDateTime At(const QDate& day, int hour, int minute = 10)
{
    return QDateTime(day, QTime(hour, minute, 50));
}

}  // namespace

// Registering Range as a metatype lets it be a QTest data column, through addColumn<Range> and
// QFETCH.
Q_DECLARE_METATYPE(ScheduleDateRules::Range)

class TestScheduleDateRules : public QObject {
    Q_OBJECT
private slots:
    void shownRange_data();
    void shownRange();
    void keptEntry_data();
    void keptEntry();
};

// The range is widened only on the side the shown day falls outside: kOld moves the first day back
// to 2024-03-18, kFar moves the last on to 2150-06-01, and any day inside keeps kAllowed.
void TestScheduleDateRules::shownRange_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("within") << QDate(2026, 12, 13) << kAllowed.first << kAllowed.last;
    QTest::newRow("the first day") << kAllowed.first << kAllowed.first << kAllowed.last;
    QTest::newRow("the last day") << kAllowed.last << kAllowed.first << kAllowed.last;
    QTest::newRow("before: widened back") << kOld << kOld << kAllowed.last;
    QTest::newRow("after: widened on") << kFar << kAllowed.first << kFar;
}

void TestScheduleDateRules::shownRange()
{
    QFETCH(QDate, day);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const Range range = ShownRange(day, kAllowed);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
}

// For example, with the first day widened back to kOld, an entry on 2024-03-19 is still before
// 2025-12-13, so the kept day becomes 2025-12-13 with the entered 20:10:50. Only the stored day
// itself stays outside kAllowed.
void TestScheduleDateRules::keptEntry_data()
{
    QTest::addColumn<Range>("shown");
    QTest::addColumn<QDateTime>("entered");
    QTest::addColumn<QDateTime>("kept");
    const Range old{kOld, kAllowed.last};
    const Range far{kAllowed.first, kFar};
    const QDate inside(2026, 5, 1);
    QTest::newRow("time on an old stored day") << old << At(kOld, 21) << At(kOld, 21);
    QTest::newRow("time on a far stored day") << far << At(kFar, 19, 9) << At(kFar, 19, 9);
    QTest::newRow("old day stepped on") << old << At(kOld.addDays(1), 20) << At(kAllowed.first, 20);
    QTest::newRow("old year stepped on, still before")
        << old << At(kOld.addYears(1), 20) << At(kAllowed.first, 20);
    QTest::newRow("old day, a day within picked") << old << At(inside, 20) << At(inside, 20);
    QTest::newRow("far day stepped back")
        << far << At(kFar.addDays(-1), 20) << At(kAllowed.last, 20);
    QTest::newRow("within") << kAllowed << At(inside, 7) << At(inside, 7);
    QTest::newRow("the first day, nothing widened")
        << kAllowed << At(kAllowed.first, 7) << At(kAllowed.first, 7);
    QTest::newRow("the last day, nothing widened")
        << kAllowed << At(kAllowed.last, 7) << At(kAllowed.last, 7);
    QTest::newRow("before, nothing widened") << kAllowed << At(kOld, 7) << At(kAllowed.first, 7);
}

void TestScheduleDateRules::keptEntry()
{
    QFETCH(Range, shown);
    QFETCH(QDateTime, entered);
    QFETCH(QDateTime, kept);
    QCOMPARE(KeptEntry(entered, shown, kAllowed), kept);
}

// No widget is built, so the test runs without an application object.
QTEST_APPLESS_MAIN(TestScheduleDateRules)
#include "test_scheduledaterules.moc"
