#pragma once
// Helpers for the dialog tests: dealing with modal dialogs that block in exec(), and a
// scratch folder that is also the current folder while a test runs.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace uitest {

// Runs `act` on the next modal dialog as soon as it is shown (the caller then starts the
// code that opens it). The dialog is closed afterwards if `act` left it open.
inline void onNextModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto remaining = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, [timer, act, remaining] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (--*remaining <= 0)
                timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(modal);
        if (modal->isVisible())
            modal->close();
    });
    timer->start();
}

// A scratch folder made current for the life of the object.
class ScratchFolder {
public:
    ScratchFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~ScratchFolder() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }
    std::string file(const QString& name) const { return QDir(dir_.path()).absoluteFilePath(name).toStdString(); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

} // namespace uitest
