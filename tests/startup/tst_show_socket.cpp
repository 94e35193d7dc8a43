#include "startup/show_socket.h"

#include "conversions/show_request_line.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using zeplo::Language;
using zeplo::RequestOutcome;
using zeplo::ShowPatience;
using zeplo::ShowRequests;
using zeplo::ShowSocket;
using namespace std::chrono_literals;

namespace {

// A copy that listens in a directory of its own; offscreen, it catches up
// with the events already queued.
struct Listening {
    explicit Listening(std::unique_ptr<zeplo::DisplayCatchUp> catchUp = {})
        : path(dir.filePath(QStringLiteral("zeplo.socket"))),
          socket(path),
          requests(socket, std::move(catchUp))
    {
    }

    QTemporaryDir dir;
    QString path;
    ShowSocket socket;
    ShowRequests requests;
    QSignalSpy shown{&requests, &ShowRequests::showRequested};
};

// A display that the copy has not caught up with until the test says so.
class HeldCatchUp final : public zeplo::DisplayCatchUp {
public:
    void After(std::function<void()> then) override { held.push_back(std::move(then)); }

    std::vector<std::function<void()>> held;
};

bool Answered(const RequestOutcome &outcome)
{
    return outcome.result == RequestOutcome::Result::Answered;
}

// A later start, in a thread of its own, while this one runs the event loop
// that answers it.
RequestOutcome Ask(const QString &path, const zeplo::ActivationToken &token = {})
{
    auto later = std::async(std::launch::async,
                            [&] { return zeplo::RequestShow(path, Language::English, token); });
    while (later.wait_for(0s) != std::future_status::ready)
        QTest::qWait(5);
    return later.get();
}

// The token that the first request shown came with.
QByteArray FirstTokenShown(const QSignalSpy &shown)
{
    return QByteArray::fromStdString(shown.first().first().value<zeplo::ActivationToken>().bytes());
}

sockaddr_un AddressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return address;
}

// A connection as any program of the user could make, blocking, sending nothing yet.
int ConnectTo(const QString &path)
{
    const sockaddr_un address = AddressOf(path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void SendAll(int fd, const QByteArray &bytes)
{
    QCOMPARE(::send(fd, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
}

// What the other end of a connection sends, read as it comes, until it
// closes the connection.
struct Received {
    explicit Received(int connection) : fd(connection) {}

    bool Closed()
    {
        for (;;) {
            char chunk[64];
            const ssize_t read = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (read <= 0)
                return read == 0;
            bytes.append(chunk, read);
        }
    }

    int fd;
    QByteArray bytes;
};

int DescriptorsHeld()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

double ProcessorSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The processor time that the event loop takes meanwhile: next to none
// where it waits, all of it where a notifier fires without end.
double ProcessorSecondsWhileWaiting(int milliseconds)
{
    const double before = ProcessorSeconds();
    QTest::qWait(milliseconds);
    return ProcessorSeconds() - before;
}

} // namespace

class TestShowSocket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The answer comes once the window is forward: after the slots have run.
    void requestIsAnsweredOnceTheWindowIsForward()
    {
        Listening copy;
        QVERIFY(copy.socket.listening());
        std::atomic<bool> forward = false;
        connect(&copy.requests, &ShowRequests::showRequested, this, [&] {
            QTest::qSleep(20);
            forward = true;
        });
        auto later = std::async(std::launch::async, [&] {
            const RequestOutcome outcome = zeplo::RequestShow(copy.path, Language::English);
            return Answered(outcome) && forward;
        });
        while (later.wait_for(0s) != std::future_status::ready)
            QTest::qWait(5);
        QVERIFY(later.get());
        QCOMPARE(copy.shown.count(), 1);
    }

    // A request is answered only once the copy has caught up with its
    // display: a copy whose close or quit came before the request ends
    // first, and closes the request unanswered, so that its start runs in
    // its place rather than take the copy's answer for its window.
    void requestWaitsForTheDisplay_data()
    {
        QTest::addColumn<bool>("endsFirst");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("the copy goes on") << false << QByteArray("heard\nshown\n");
        QTest::newRow("the copy ends first") << true << QByteArray("heard\n");
    }

    void requestWaitsForTheDisplay()
    {
        QFETCH(bool, endsFirst);
        QFETCH(QByteArray, answer);
        auto catchUp = std::make_unique<HeldCatchUp>();
        HeldCatchUp &display = *catchUp;
        Listening copy(std::move(catchUp));
        const int fd = ConnectTo(copy.path);
        QVERIFY(fd >= 0);
        SendAll(fd, QByteArray::fromStdString(zeplo::ShowRequestLine()));
        QTRY_COMPARE(display.held.size(), std::size_t(1));
        Received received{fd};
        QVERIFY(!received.Closed());
        QCOMPARE(received.bytes, "heard\n");
        QCOMPARE(copy.shown.count(), 0);
        if (endsFirst)
            copy.requests.Close();
        display.held.front()();
        QTRY_VERIFY_WITH_TIMEOUT(received.Closed(), 3000);
        ::close(fd);
        QCOMPARE(received.bytes, answer);
        QCOMPARE(copy.shown.count(), endsFirst ? 0 : 1);
    }

    void activationTokenComesWithTheRequest_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("received");
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("X11 start-up id") << QByteArray("kwin-1234-host-zeplo-0_TIME5678")
                                         << QByteArray("kwin-1234-host-zeplo-0_TIME5678");
        QTest::newRow("longest") << QByteArray(255, 't') << QByteArray(255, 't');
        QTest::newRow("one too long: left out") << QByteArray(256, 't') << QByteArray();
    }

    void activationTokenComesWithTheRequest()
    {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, received);
        Listening copy;
        QVERIFY(Answered(Ask(copy.path, zeplo::ActivationToken(token.toStdString()))));
        QCOMPARE(copy.shown.count(), 1);
        QCOMPARE(FirstTokenShown(copy.shown), received);
    }

    // Anything but a request is closed unanswered, and shows nothing; the
    // next request still comes.
    void noRequestIsClosedUnanswered_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("a command") << QByteArray("rm -rf /\n");
        QTest::newRow("upper case") << QByteArray("SHOW\n");
        QTest::newRow("a request on the second line") << QByteArray("rm\nshow\n");
        QTest::newRow("an empty token") << QByteArray("show \n");
        QTest::newRow("a token with a space") << QByteArray("show a b\n");
        QTest::newRow("a token too long") << "show " + QByteArray(256, 'x') + "\n";
        QTest::newRow("a NUL first") << QByteArray("\0show\n", 6);
        QTest::newRow("a long line") << QByteArray(100000, 'x') + "\n";
        QTest::newRow("no line's end") << QByteArray("show");
        QTest::newRow("nothing") << QByteArray();
    }

    void noRequestIsClosedUnanswered()
    {
        QFETCH(QByteArray, sent);
        Listening copy;
        const int fd = ConnectTo(copy.path);
        QVERIFY(fd >= 0);
        // Sent while the copy reads, from another thread: a long line fills the socket's buffer.
        auto sending = std::async(std::launch::async, [&] {
            return ::send(fd, sent.constData(), std::size_t(sent.size()), MSG_NOSIGNAL);
        });
        Received answer{fd};
        QTRY_VERIFY_WITH_TIMEOUT(answer.Closed(), 3000);
        sending.wait();
        ::close(fd);
        QCOMPARE(answer.bytes, QByteArray());
        QCOMPARE(copy.shown.count(), 0);
        QVERIFY(Answered(Ask(copy.path)));
        QCOMPARE(copy.shown.count(), 1);
    }

    // A later start that gave up before the copy read its request (the copy
    // was stopped, say) has nothing come forward, and its leaving costs the
    // copy nothing: no SIGPIPE for the answer that nobody reads.
    void requestOfAnAskerThatLeftIsDropped()
    {
        Listening copy;
        const int held = DescriptorsHeld();
        for (int asker = 0; asker < 3; ++asker) {
            const int fd = ConnectTo(copy.path);
            QVERIFY(fd >= 0);
            SendAll(fd, QByteArray::fromStdString(zeplo::ShowRequestLine()));
            ::close(fd);
        }
        QTRY_COMPARE(DescriptorsHeld(), held);
        QCOMPARE(copy.shown.count(), 0);
        QVERIFY(Answered(Ask(copy.path)));
        QCOMPARE(copy.shown.count(), 1);
    }

    // Connections that send nothing are held a few at a time, the oldest
    // closed as newer ones come and the rest after kPatience, and cost no
    // descriptors or processor time beyond that.
    void idleConnectionsAreBoundedAndClosed()
    {
        Listening copy;
        const int held = DescriptorsHeld();
        constexpr int kIdle = ShowRequests::kMaxPending + 4;
        std::vector<int> idle;
        for (int count = 0; count < kIdle; ++count) {
            // The copy takes what it can first: the socket's queue is short.
            QCoreApplication::processEvents();
            idle.push_back(ConnectTo(copy.path));
            QVERIFY(idle.back() >= 0);
        }
        const auto opened = std::chrono::steady_clock::now();
        QVERIFY(ProcessorSecondsWhileWaiting(300) < 0.1);
        QCOMPARE(DescriptorsHeld() - held - kIdle, ShowRequests::kMaxPending);
        for (int count = 0; count < kIdle; ++count) {
            Received answer{idle[std::size_t(count)]};
            QVERIFY2(answer.Closed() == (count < kIdle - ShowRequests::kMaxPending),
                     qPrintable(QStringLiteral("connection %1").arg(count)));
        }
        for (const int fd : idle) {
            Received answer{fd};
            QTRY_VERIFY_WITH_TIMEOUT(answer.Closed(), 3000);
            QCOMPARE(answer.bytes, QByteArray());
            ::close(fd);
        }
        const auto took = std::chrono::steady_clock::now() - opened;
        QVERIFY(took >= ShowRequests::kPatience);
        QVERIFY(took < 3 * ShowRequests::kPatience);
        QTRY_COMPARE(DescriptorsHeld(), held);
        QVERIFY(Answered(Ask(copy.path)));
    }

    // A request that comes a moment after its connection (decided on a
    // later read) is done with once answered: a silent connection that comes
    // after it, on the descriptor it may have had, is closed at its time with
    // nothing sent, and the window is asked for once.
    void requestReadLaterIsDoneWith()
    {
        Listening copy;
        const int held = DescriptorsHeld();
        const int asker = ConnectTo(copy.path);
        QVERIFY(asker >= 0);
        // Held by the copy with nothing read: its end and the asker's.
        QTRY_COMPARE(DescriptorsHeld(), held + 2);
        SendAll(asker, QByteArray::fromStdString(zeplo::ShowRequestLine()));
        Received answer{asker};
        QTRY_VERIFY_WITH_TIMEOUT(answer.Closed(), 3000);
        ::close(asker);
        QCOMPARE(answer.bytes, "heard\nshown\n");

        const int silent = ConnectTo(copy.path);
        QVERIFY(silent >= 0);
        QTRY_COMPARE(DescriptorsHeld(), held + 2);
        Received nothing{silent};
        QTRY_VERIFY_WITH_TIMEOUT(nothing.Closed(), 3000);
        ::close(silent);
        QCOMPARE(nothing.bytes, QByteArray());
        QCOMPARE(copy.shown.count(), 1);
    }

    // A silent connection closed at its time costs nothing after: the copy
    // waits for the next connection without spinning.
    void silentConnectionCostsNothingOnceClosed()
    {
        Listening copy;
        const int silent = ConnectTo(copy.path);
        QVERIFY(silent >= 0);
        Received nothing{silent};
        QTRY_VERIFY_WITH_TIMEOUT(nothing.Closed(), 3000);
        ::close(silent);
        QCOMPARE(nothing.bytes, QByteArray());
        const double used = ProcessorSecondsWhileWaiting(500);
        QVERIFY2(used < 0.1, qPrintable(QStringLiteral("%1 s in 0.5 s").arg(used)));
        QVERIFY(Answered(Ask(copy.path)));
    }

    // Out of descriptors, the copy waits without spinning, and takes the
    // request once descriptors are free again.
    void descriptorShortageWaitsWithoutSpinning()
    {
        Listening copy;
        const int asker = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(asker >= 0);
        rlimit limit{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        const rlimit before = limit;
        limit.rlim_cur = rlim_t(DescriptorsHeld() + 16);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
        std::vector<int> spent;
        for (int fd; (fd = ::dup(asker)) >= 0;)
            spent.push_back(fd);
        QCOMPARE(errno, EMFILE);

        const sockaddr_un address = AddressOf(copy.path);
        QCOMPARE(::connect(asker, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        SendAll(asker, QByteArray::fromStdString(zeplo::ShowRequestLine()));
        const double used = ProcessorSecondsWhileWaiting(600);
        QCOMPARE(copy.shown.count(), 0);

        for (const int fd : spent)
            ::close(fd);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &before), 0);
        QVERIFY2(used < 0.15, qPrintable(QStringLiteral("%1 s in 0.6 s").arg(used)));
        Received answer{asker};
        QTRY_VERIFY_WITH_TIMEOUT(answer.Closed(), 3000);
        QCOMPARE(answer.bytes, "heard\nshown\n");
        QCOMPARE(copy.shown.count(), 1);
        ::close(asker);
    }

    // A copy that reads no request (stopped, wedged) keeps no later start
    // waiting beyond the patience for an unread request, its queue full or not.
    void unansweredStartsEndInTime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.socket"));
        const ShowSocket stopped(path);
        QVERIFY(stopped.listening());
        constexpr ShowPatience patience{.unread = 700ms, .read = 200ms};
        std::vector<std::future<std::pair<RequestOutcome, std::chrono::nanoseconds>>> starts;
        for (int start = 0; start < ShowRequests::kQueue + 4; ++start)
            starts.push_back(std::async(std::launch::async, [&] {
                const auto began = std::chrono::steady_clock::now();
                RequestOutcome outcome = zeplo::RequestShow(path, Language::English, {}, patience);
                return std::pair(std::move(outcome), std::chrono::steady_clock::now() - began);
            }));
        for (auto &start : starts) {
            const auto [outcome, took] = start.get();
            QCOMPARE(int(outcome.result), int(RequestOutcome::Result::Unanswered));
            QCOMPARE(outcome.problem,
                     path + QStringLiteral(": the running copy did not read the request within "
                                           "0.7 s"));
            QVERIFY(took >= patience.unread);
            QVERIFY(took < patience.unread + 500ms);
        }
    }

    // A copy that read the request and then hangs (its window's work does
    // not end) keeps the later start a read patience after its receipt.
    void copyThatHangsAfterItsReceiptIsLeftInTime()
    {
        Listening copy;
        constexpr ShowPatience patience{.unread = 5000ms, .read = 300ms};
        std::atomic<bool> gaveUp = false;
        connect(&copy.requests, &ShowRequests::showRequested, this, [&] {
            while (!gaveUp)
                QTest::qSleep(10);
        });
        auto later = std::async(std::launch::async, [&] {
            const auto began = std::chrono::steady_clock::now();
            RequestOutcome outcome = zeplo::RequestShow(copy.path, Language::English, {}, patience);
            gaveUp = true;
            return std::pair(std::move(outcome), std::chrono::steady_clock::now() - began);
        });
        while (later.wait_for(0s) != std::future_status::ready)
            QTest::qWait(5);
        const auto [outcome, took] = later.get();
        QCOMPARE(int(outcome.result), int(RequestOutcome::Result::Unanswered));
        QCOMPARE(outcome.problem, copy.path + QStringLiteral(": the running copy read the request "
                                                             "but gave no answer within 0.3 s"));
        QVERIFY(took >= patience.read);
        QVERIFY(took < patience.read + 1000ms);
    }

    void socketThatCannotListenSaysWhy_data()
    {
        QTest::addColumn<QString>("inPlace"); // what stands where the socket goes
        QTest::addColumn<QString>("reason");
        QTest::newRow("a path too long for a socket") << "long path"
                                                      << "File name too long";
        QTest::newRow("a directory") << "directory"
                                     << "Is a directory";
        QTest::newRow("no such directory") << "missing directory"
                                           << "No such file or directory";
        QTest::newRow("no runtime directory") << "no path"
                                              << "No such file or directory";
    }

    // The copy says why it cannot listen; a later start says why it cannot
    // reach it, at once where the path cannot be a socket's.
    void socketThatCannotListenSaysWhy()
    {
        QFETCH(QString, inPlace);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("zeplo.socket"));
        if (inPlace == u"long path") {
            const QString deep = dir.filePath(QString(100, u'r'));
            QVERIFY(QDir().mkdir(deep));
            path = QDir(deep).filePath(QStringLiteral("zeplo.socket"));
        } else if (inPlace == u"directory") {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("zeplo.socket")));
        } else if (inPlace == u"missing directory") {
            path = dir.filePath(QStringLiteral("gone/zeplo.socket"));
        } else {
            path.clear();
        }
        const ShowSocket socket(path);
        QVERIFY(!socket.listening());
        QCOMPARE(socket.error(), path + QStringLiteral(": ") + reason);
        const auto began = std::chrono::steady_clock::now();
        const RequestOutcome outcome = zeplo::RequestShow(path, Language::English);
        QVERIFY(!Answered(outcome));
        QVERIFY2(outcome.problem.startsWith(path + QStringLiteral(": ")),
                 qPrintable(outcome.problem));
        QVERIFY(std::chrono::steady_clock::now() - began < 500ms);
        if (inPlace == u"long path")
            QCOMPARE(outcome.problem, socket.error());
    }

    // The socket is the user's alone; one that a copy left behind is
    // replaced, and it goes with the copy.
    void showSocketIsTheUsersAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.socket"));
        {
            QFile leftover(path);
            QVERIFY(leftover.open(QIODevice::WriteOnly));
        }
        {
            const ShowSocket socket(path);
            QVERIFY(socket.listening());
            const QFileInfo file(path);
            QVERIFY(
                !(file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)));
        }
        QVERIFY(!QFileInfo::exists(path));
    }

    // Where nobody hears the request (no copy listens any more, or the one
    // that did stopped before it read it) the start is told so, and tries
    // the lock again.
    void requestThatNobodyHearsIsUnheard_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no socket") << "none"
                                   << "No such file or directory";
        QTest::newRow("a socket a killed copy left") << "killed"
                                                     << "Connection refused";
        QTest::newRow("queued as the copy stops listening") << "stops"
                                                            << "the running copy closed the "
                                                               "request unread";
        QTest::newRow("read as the copy ends") << "ends"
                                               << "the running copy ended the request without "
                                                  "an answer";
    }

    void requestThatNobodyHearsIsUnheard()
    {
        QFETCH(QString, copy);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.socket"));
        std::optional<ShowSocket> listening;
        if (copy == u"ends") {
            Listening ending;
            connect(&ending.requests, &ShowRequests::showRequested, &ending.requests,
                    [&] { ending.requests.Close(); });
            const RequestOutcome outcome = Ask(ending.path);
            QCOMPARE(int(outcome.result), int(RequestOutcome::Result::Unheard));
            QCOMPARE(outcome.problem, ending.path + QStringLiteral(": ") + reason);
            // Nothing more is taken.
            const int fd = ConnectTo(ending.path);
            QVERIFY(fd >= 0);
            SendAll(fd, "show\n");
            QTest::qWait(100);
            QCOMPARE(ending.shown.count(), 1);
            ::close(fd);
            return;
        }
        if (copy == u"killed") {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const sockaddr_un address = AddressOf(path);
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
            ::close(fd);
        } else if (copy == u"stops") {
            listening.emplace(path);
        }
        auto later = std::async(std::launch::async,
                                [&] { return zeplo::RequestShow(path, Language::English); });
        if (listening) {
            // Its event loop ends with the request in the socket's queue.
            pollfd queue{listening->descriptor(), POLLIN, 0};
            QCOMPARE(::poll(&queue, 1, 30000), 1);
            listening.reset();
        }
        const RequestOutcome outcome = later.get();
        QCOMPARE(int(outcome.result), int(RequestOutcome::Result::Unheard));
        QCOMPARE(outcome.problem, path + QStringLiteral(": ") + reason);
    }

    // A request is decided on its first line alone, whatever the asker does
    // after it: all of it is in before the copy reads.
    void requestIsDecidedOnItsLineAlone_data()
    {
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("halfClose");
        QTest::newRow("the asker's side closed") << QByteArray() << true;
        QTest::newRow("a second line") << QByteArray("show other\n") << false;
        QTest::newRow("bytes, then the side closed") << QByteArray("\0x", 2) << true;
        QTest::newRow("the longest request's worth after it")
            << QByteArray(int(zeplo::kMaxShowRequest), 'x') << false;
    }

    void requestIsDecidedOnItsLineAlone()
    {
        QFETCH(QByteArray, after);
        QFETCH(bool, halfClose);
        Listening copy;
        const int fd = ConnectTo(copy.path);
        QVERIFY(fd >= 0);
        SendAll(fd, "show token-1\n" + after);
        if (halfClose)
            QCOMPARE(::shutdown(fd, SHUT_WR), 0);
        Received answer{fd};
        QTRY_VERIFY_WITH_TIMEOUT(answer.Closed(), 3000);
        ::close(fd);
        QCOMPARE(answer.bytes, "heard\nshown\n");
        QCOMPARE(copy.shown.count(), 1);
        QCOMPARE(FirstTokenShown(copy.shown), "token-1");
    }

    // A copy whose event loop starts late (Qt's start held up by the desktop)
    // reads the requests that came meanwhile, longer after than a read
    // request waits for its answer, and answers them.
    void requestWaitsForAnEventLoopThatStartsLate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zeplo.socket"));
        const ShowSocket socket(path);
        QVERIFY(socket.listening());
        std::vector<std::future<RequestOutcome>> starts;
        for (int start = 0; start < 20; ++start)
            starts.push_back(std::async(
                std::launch::async, [&] { return zeplo::RequestShow(path, Language::English); }));
        QTest::qSleep(int(2 * ShowPatience{}.read.count()));
        ShowRequests requests(socket);
        QSignalSpy shown(&requests, &ShowRequests::showRequested);
        for (auto &start : starts) {
            while (start.wait_for(0s) != std::future_status::ready)
                QTest::qWait(5);
            const RequestOutcome outcome = start.get();
            QVERIFY2(Answered(outcome), qPrintable(outcome.problem));
        }
        QCOMPARE(shown.count(), 20);
    }

    // Connections that send nothing, as many as the copy holds and its
    // socket queues and more, coming again as soon as they are closed, keep
    // no later start from being answered.
    void silentConnectionsKeepNoStartWaiting()
    {
        Listening copy;
        std::atomic<bool> flooding = true;
        std::atomic<int> connected = 0;
        auto flood = std::async(std::launch::async, [&] {
            std::vector<int> silent;
            while (flooding) {
                for (auto fd = silent.begin(); fd != silent.end();) {
                    char byte;
                    if (::recv(*fd, &byte, 1, MSG_DONTWAIT) == 0) {
                        ::close(*fd);
                        fd = silent.erase(fd);
                    } else {
                        ++fd;
                    }
                }
                while (silent.size() < std::size_t(4 * ShowRequests::kQueue)) {
                    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                    const sockaddr_un address = AddressOf(copy.path);
                    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address),
                                  sizeof address) != 0) {
                        ::close(fd);
                        break;
                    }
                    silent.push_back(fd);
                    ++connected;
                }
                std::this_thread::sleep_for(1ms);
            }
            for (const int fd : silent)
                ::close(fd);
        });
        QTRY_VERIFY(connected > ShowRequests::kMaxPending + ShowRequests::kQueue);
        for (int start = 0; start < 10; ++start) {
            const RequestOutcome outcome = Ask(copy.path);
            QVERIFY2(Answered(outcome), qPrintable(outcome.problem));
        }
        flooding = false;
        flood.wait();
        QCOMPARE(copy.shown.count(), 10);
    }
};

QTEST_MAIN(TestShowSocket)
#include "tst_show_socket.moc"
