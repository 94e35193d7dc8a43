#include "startup/startup_decision.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>
#include <optional>
#include <poll.h>
#include <variant>

using zeplo::Language;
using zeplo::StartupDecision;
using Outcome = StartupDecision::Outcome;
using namespace std::chrono_literals;

namespace zeplo {

// An outcome's name and what it says.
QString Describe(const StartupDecision::Outcome &outcome)
{
    struct Named {
        QString operator()(const StartupDecision::Run &) const { return QStringLiteral("Run"); }
        QString operator()(const StartupDecision::RunUnreachable &run) const
        {
            return QStringLiteral("RunUnreachable: ") + run.socketError;
        }
        QString operator()(const StartupDecision::RunUnchecked &run) const
        {
            return QStringLiteral("RunUnchecked: ") + run.lockError;
        }
        QString operator()(const StartupDecision::Answered &) const
        {
            return QStringLiteral("Answered");
        }
        QString operator()(const StartupDecision::Unanswered &start) const
        {
            return QStringLiteral("Unanswered: ") + start.requestProblem;
        }
    };
    return std::visit(Named{}, outcome);
}

// As a failed comparison prints an outcome.
char *toString(const StartupDecision::Outcome &outcome)
{
    return QTest::toString(Describe(outcome));
}

} // namespace zeplo

namespace {

// The lock and the socket in a directory of their own.
struct Paths {
    QTemporaryDir dir;
    QString lock = dir.filePath(QStringLiteral("zeplo.lock"));
    QString socket = dir.filePath(QStringLiteral("zeplo.socket"));
};

// A later start's decision, in a thread of its own, while this one runs the
// event loop that answers it.
Outcome DecideLater(const Paths &paths, const zeplo::ShowPatience &patience = {})
{
    auto later = std::async(std::launch::async, [&] {
        const StartupDecision decision(paths.lock, paths.socket, Language::English,
                                       zeplo::ActivationToken("token-2"), patience);
        return decision.outcome();
    });
    while (later.wait_for(0s) != std::future_status::ready)
        QTest::qWait(5);
    return later.get();
}

// Short, for the decisions that wait it out.
constexpr zeplo::ShowPatience kShortPatience{.unread = 300ms, .read = 300ms};

} // namespace

class TestStartupDecision : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first start runs and listens; a later one asks it, with its token,
    // and is answered.
    void firstRunsLaterOnesAskIt()
    {
        Paths paths;
        {
            const StartupDecision first(paths.lock, paths.socket, Language::English);
            QCOMPARE(first.outcome(), Outcome(StartupDecision::Run{}));
            QVERIFY(first.showSocket());
            QVERIFY(QFileInfo::exists(paths.socket));
            zeplo::ShowRequests requests(*first.showSocket());
            QSignalSpy shown(&requests, &zeplo::ShowRequests::showRequested);

            QCOMPARE(DecideLater(paths), Outcome(StartupDecision::Answered{}));
            QCOMPARE(shown.count(), 1);
            QCOMPARE(QByteArray::fromStdString(
                         shown.first().first().value<zeplo::ActivationToken>().bytes()),
                     "token-2");
            // The later start leaves the running copy's socket where it is.
            QVERIFY(QFileInfo::exists(paths.socket));
        }
        QVERIFY(!QFileInfo::exists(paths.socket));
        QCOMPARE(StartupDecision(paths.lock, paths.socket, Language::English).outcome(),
                 Outcome(StartupDecision::Run{}));
    }

    // Without a lock there is nobody to listen for: the copy runs unchecked,
    // and says why.
    void noLockRunsUnchecked()
    {
        Paths paths;
        QVERIFY(QDir(paths.dir.path()).mkdir(QStringLiteral("zeplo.lock")));
        const StartupDecision start(paths.lock, paths.socket, Language::English);
        QCOMPARE(start.outcome(), Outcome(StartupDecision::RunUnchecked{
                                      paths.lock + QStringLiteral(": Is a directory")}));
        QVERIFY(!start.showSocket());
        QVERIFY(!QFileInfo::exists(paths.socket));
    }

    // A copy that cannot listen runs, and says why; a later start still
    // knows that it runs, and is to ask it.
    void copyThatCannotListenRunsAndSaysWhy_data()
    {
        QTest::addColumn<bool>("longPath"); // false: a directory where the socket goes
        QTest::addColumn<QString>("reason");
        QTest::newRow("a path too long for a socket") << true << "File name too long";
        QTest::newRow("a directory in the socket's place") << false << "Is a directory";
    }

    void copyThatCannotListenRunsAndSaysWhy()
    {
        QFETCH(bool, longPath);
        QFETCH(QString, reason);
        Paths paths;
        if (longPath) {
            const QString deep = paths.dir.filePath(QString(100, u'r'));
            QVERIFY(QDir().mkdir(deep));
            paths.socket = QDir(deep).filePath(QStringLiteral("zeplo.socket"));
        } else {
            QVERIFY(QDir(paths.dir.path()).mkdir(QStringLiteral("zeplo.socket")));
        }
        const StartupDecision first(paths.lock, paths.socket, Language::English);
        QCOMPARE(first.outcome(), Outcome(StartupDecision::RunUnreachable{
                                      paths.socket + QStringLiteral(": ") + reason}));
        QVERIFY(!first.showSocket());
        const Outcome later = DecideLater(paths, kShortPatience);
        const auto *unanswered = std::get_if<StartupDecision::Unanswered>(&later);
        QVERIFY2(unanswered, qPrintable(zeplo::Describe(later)));
        QVERIFY2(unanswered->requestProblem.startsWith(paths.socket + QStringLiteral(": ")),
                 qPrintable(unanswered->requestProblem));
    }

    // A start at the moment the running copy quits runs in its place: the
    // copy stops listening as its event loop ends, with the start's request
    // queued or before it came, and lets go of the lock then or a while later.
    void startAsTheCopyQuitsRuns_data()
    {
        QTest::addColumn<bool>("queued");   // the request waits in the socket's queue
        QTest::addColumn<bool>("lockKept"); // the lock outlives the socket a while
        QTest::newRow("queued, the copy leaves") << true << false;
        QTest::newRow("queued, the lock kept a while") << true << true;
        QTest::newRow("no socket, the lock kept a while") << false << true;
    }

    void startAsTheCopyQuitsRuns()
    {
        QFETCH(bool, queued);
        QFETCH(bool, lockKept);
        Paths paths;
        std::optional<StartupDecision> first;
        std::optional<zeplo::InstanceLock> lock;
        std::optional<zeplo::ShowSocket> socket;
        if (lockKept) {
            lock.emplace(paths.lock, Language::English);
            QVERIFY(lock->held());
            if (queued)
                socket.emplace(paths.socket);
        } else {
            first.emplace(paths.lock, paths.socket, Language::English);
            QCOMPARE(first->outcome(), Outcome(StartupDecision::Run{}));
        }
        auto later = std::async(std::launch::async, [&] {
            const StartupDecision decision(paths.lock, paths.socket, Language::English);
            return std::pair(decision.outcome(), decision.showSocket() != nullptr);
        });
        // The copy's event loop ends with the request queued, unread.
        const zeplo::ShowSocket *listening = first    ? first->showSocket()
                                             : socket ? &*socket
                                                      : nullptr;
        if (listening) {
            pollfd queue{listening->descriptor(), POLLIN, 0};
            QCOMPARE(::poll(&queue, 1, 30000), 1);
        }
        if (first)
            first->Leave();
        socket.reset();
        if (lock) {
            QTest::qSleep(200);
            lock.reset();
        }
        QCOMPARE(later.get(), std::pair(Outcome(StartupDecision::Run{}), true));
    }
};

QTEST_MAIN(TestStartupDecision)
#include "tst_startup_decision.moc"
