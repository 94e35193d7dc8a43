#include "services/clock.h"

#include "tests/support/calendar_day.h"

#include <QTest>

#include <chrono>
#include <ctime>

using zeplo::test::D;

class TestClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The clock reads the local time of the time zone in effect, which the tests
    // set far from UTC, so that a clock read in UTC shows: the expected time is
    // taken from the C library, apart from Qt.
    void systemClockIsLocalTime()
    {
        const auto localNow = [] {
            // From the same clock as Qt's: time() reads a coarser one, which
            // can still show the last second just after Qt has seen the next.
            const std::time_t now =
                std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
            std::tm local{};
            localtime_r(&now, &local);
            return std::chrono::sys_days{D(local.tm_year + 1900, unsigned(local.tm_mon + 1),
                                           unsigned(local.tm_mday))} +
                   std::chrono::hours{local.tm_hour} + std::chrono::minutes{local.tm_min} +
                   std::chrono::seconds{local.tm_sec};
        };
        const auto utcNow =
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        const auto before = localNow();
        const zeplo::DateTime now = zeplo::SystemClock().now();
        const auto after = localNow();

        const auto offset = std::chrono::abs(before - utcNow);
        QVERIFY2(offset >= std::chrono::hours{3}, "the test runs in a time zone near UTC (set TZ, "
                                                  "for example TZ=Asia/Tokyo, as CTest does)");
        const auto read = std::chrono::sys_days{now.date} + now.time;
        QVERIFY(before <= read);
        QVERIFY(read <= after);
    }
};

QTEST_APPLESS_MAIN(TestClock)

#include "tst_clock.moc"
