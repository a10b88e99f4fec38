#include "platform/qt/qt_system.h"

#include "platform/qt/text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

namespace platform::qt {

namespace {

QUrl localFile(const std::string& path)
{
    return QUrl::fromLocalFile(QFileInfo(toQt(path)).absoluteFilePath());
}

// Why a request failed, in words for the person at the desk rather than the network's.
QString plainReason(const QNetworkReply& reply)
{
    const QUrl url = reply.url();
    const QString host = url.host();
    switch (reply.error()) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("The computer %1 was not found. Check the address and the network connection.").arg(host);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("The computer %1 did not accept the connection; no example server runs there.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The server closed the connection before the download was complete.");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("The server did not answer in time.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("The network is not available.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("A secure connection to %1 could not be set up.").arg(host);
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("The address %1 cannot be read: it must begin with http://, https:// or file://.")
            .arg(url.toDisplayString());
    case QNetworkReply::ContentNotFoundError:
        return url.isLocalFile() ? QStringLiteral("The file %1 is not there.").arg(url.toLocalFile())
                                 : QStringLiteral("The server has no file %1.").arg(url.path());
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
        return url.isLocalFile() ? QStringLiteral("The file %1 may not be read.").arg(url.toLocalFile())
                                 : QStringLiteral("The server does not give out %1.").arg(url.path());
    default:
        return reply.errorString();
    }
}

} // namespace

bool QtSystem::openInEditor(const std::string& path)
{
    // The desktop's program for plain text plays the part of the system's text editor.
    return QDesktopServices::openUrl(localFile(path));
}

bool QtSystem::openUrl(const std::string& url) { return QDesktopServices::openUrl(QUrl(toQt(url))); }

bool QtSystem::openDocument(const std::string& path) { return QDesktopServices::openUrl(localFile(path)); }

void QtSystem::setClipboardText(const std::string& text)
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(toQt(text));
}

std::string QtSystem::clipboardText()
{
    QClipboard* c = QGuiApplication::clipboard();
    return c ? fromQt(c->text()) : std::string();
}

HttpReply QtSystem::httpGet(const std::string& url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(toQt(url))};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(httpTimeoutMs_);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QString refused;
    auto refuse = [&](const QString& why) {
        if (refused.isEmpty())
            refused = why;
        reply->abort();
    };
    const QString tooLarge =
        QStringLiteral("The download is larger than %1 bytes and was refused.").arg(qulonglong(httpMostBytes_));
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A server announcing more than the limit is refused before its body arrives; one that
    // sends more than it announced (or announces nothing) is cut off once it passes the limit.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toULongLong() > httpMostBytes_)
            refuse(tooLarge);
    });
    // The body stays in the reply until the end, so what is buffered is what has arrived
    // (downloadProgress is not reliably sent for a body of unknown length).
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (static_cast<quint64>(reply->bytesAvailable()) > httpMostBytes_)
            refuse(tooLarge);
    });
    // The transfer timeout only counts idle time; a server that trickles is stopped here.
    QTimer::singleShot(httpTimeoutMs_, &loop, [&] {
        refuse(QStringLiteral("No answer from the server within %1 seconds.").arg(httpTimeoutMs_ / 1000.0));
    });
    // A local file or a quick server answers before anything needs showing. A slow one gets
    // a window with "Cancel", modal so nothing else starts meanwhile, while every other
    // window keeps drawing itself.
    if (!reply->isFinished()) {
        QTimer::singleShot(kQuietMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!reply->isFinished() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QProgressDialog waiting(QStringLiteral("Downloading %1 ...").arg(reply->url().toDisplayString()),
                                QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow());
        waiting.setObjectName(QStringLiteral("httpWaiting"));
        waiting.setWindowTitle(QStringLiteral("Please Wait.."));
        waiting.setWindowModality(Qt::ApplicationModal);
        waiting.setMinimumDuration(0);
        QObject::connect(&waiting, &QProgressDialog::canceled, &loop,
                         [&] { refuse(QStringLiteral("The download was cancelled.")); });
        waiting.show();
        if (!reply->isFinished())
            loop.exec();
    } else if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    HttpReply result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!refused.isEmpty()) {
        result.error = fromQt(refused);
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        result.error = fromQt(QStringLiteral("No answer from the server within %1 seconds.").arg(httpTimeoutMs_ / 1000.0));
    } else if (reply->error() != QNetworkReply::NoError && (status == 0 || reply->error() < 200)) {
        result.error = fromQt(plainReason(*reply));
    } else if (status != 0 && (status < 200 || status >= 300)) {
        result.error = status == 404 ? fromQt(QStringLiteral("The server has no file %1.").arg(reply->url().path()))
                                     : "The server answered with error " + std::to_string(status) + ".";
    } else {
        const QByteArray bytes = reply->readAll();
        if (static_cast<std::size_t>(bytes.size()) > httpMostBytes_)
            result.error = fromQt(tooLarge);
        else
            result.body = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    reply->deleteLater();
    return result;
}

} // namespace platform::qt
