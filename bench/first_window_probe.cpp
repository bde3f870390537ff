// Preloaded into a Qt program (LD_PRELOAD) to time its start-up: once the first top-level
// window has been exposed and that expose event handled (the window painted), the process
// ends at once with status 0. The program itself is not changed, so the desktop program and
// the minimal window are measured the same way. Without a shown window within 20 s the process
// ends with status 3.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstWindowWatch final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isTopLevel() && window->isExposed()) {
                m_seen = true;
                // Queued: runs after the expose event has been delivered and painted.
                QTimer::singleShot(0, [] { std::_Exit(0); });
            }
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installWatch() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstWindowWatch(app));
    QTimer::singleShot(20000, [] {
        std::fputs("first_window_probe: no window was shown within 20 s\n", stderr);
        std::_Exit(3);
    });
}

// Runs while the preloaded library is loaded, before the program's main; the routine itself
// runs in the QCoreApplication constructor.
const bool registered = [] {
    qAddPreRoutine(installWatch);
    return true;
}();

} // namespace
