#include "platform/qt/keychain_password_store.h"

#include "platform/qt/text.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace platform::qt {

namespace {

// Both keychains are reached over the session bus. Without one (a server, a CI job) there
// is nothing to ask, and asking would only have the bus library try to start one.
bool sessionBusPresent()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

// A keychain that is running, or that the bus would start when asked.
bool keychainServicePresent()
{
    if (!sessionBusPresent())
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return false;
    const QStringList services{QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                               QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
    const QDBusReply<QStringList> startable = daemon->activatableServiceNames();
    for (const QString& s : services)
        if (daemon->isServiceRegistered(s).value() || (startable.isValid() && startable.value().contains(s)))
            return true;
    return false;
}

struct Outcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QString password;
};

// Runs the job to its end or to the time limit. A job that outlives the limit deletes
// itself when it finishes; nothing here hears of it then.
Outcome run(QKeychain::Job* job, int timeoutMs)
{
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [outcome, &loop](QKeychain::Job* done) {
        outcome->finished = true;
        outcome->error = done->error();
        outcome->errorText = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome->password = read->textData();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!outcome->finished)
        loop.exec();
    return *outcome;
}

std::string reason(const Outcome& o)
{
    if (!o.finished || o.error == QKeychain::NoBackendAvailable)
        return KeychainPasswordStore::kNoService;
    return fromQt(o.errorText);
}

} // namespace

KeychainPasswordStore::KeychainPasswordStore(QString service, int timeoutMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs)
{ }

std::string KeychainPasswordStore::store(const std::string& table, const std::string& password)
{
    if (!keychainServicePresent())
        return kNoService;
    auto* job = new QKeychain::WritePasswordJob(service_);
    job->setInsecureFallback(false); // a password kept in a plain file is what this avoids
    job->setKey(toQt(table));
    job->setTextData(toQt(password));
    const Outcome o = run(job, timeoutMs_);
    return o.finished && o.error == QKeychain::NoError ? std::string() : reason(o);
}

std::string KeychainPasswordStore::read(const std::string& table)
{
    if (!keychainServicePresent())
        return {};
    auto* job = new QKeychain::ReadPasswordJob(service_);
    job->setKey(toQt(table));
    const Outcome o = run(job, timeoutMs_);
    return o.finished && o.error == QKeychain::NoError ? fromQt(o.password) : std::string();
}

void KeychainPasswordStore::remove(const std::string& table)
{
    if (!keychainServicePresent())
        return;
    auto* job = new QKeychain::DeletePasswordJob(service_);
    job->setKey(toQt(table));
    run(job, timeoutMs_);
}

} // namespace platform::qt
