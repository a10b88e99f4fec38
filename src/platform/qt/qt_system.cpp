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

std::optional<std::string> QtSystem::httpGet(const std::string& url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(toQt(url))};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(httpTimeoutMs_);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Belt and braces: the transfer timeout only counts idle time.
    QTimer::singleShot(httpTimeoutMs_, &loop, [reply] { reply->abort(); });
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::optional<std::string> body;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300))) {
        const QByteArray bytes = reply->readAll();
        body = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    reply->deleteLater();
    return body;
}

} // namespace platform::qt
