#include "platform/qt/qt_system.h"

#include "platform/qt/text.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace platform::qt {

namespace {

QUrl localFile(const std::string& path)
{
    return QUrl::fromLocalFile(QFileInfo(toQt(path)).absoluteFilePath());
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
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    HttpReply result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!refused.isEmpty()) {
        result.error = fromQt(refused);
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        result.error = fromQt(QStringLiteral("No answer from the server within %1 seconds.").arg(httpTimeoutMs_ / 1000.0));
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = fromQt(reply->errorString());
    } else if (status != 0 && (status < 200 || status >= 300)) {
        result.error = "HTTP status " + std::to_string(status);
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
