// The progress window as a Qt widget of the program's own application, made
// of Qt's classes only. Changes queued from the library's link thread run
// the library's code: they go with the window, which the library deletes on
// the hang-up, before the program can unload it.

#include "ProgressDisplay.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <utility>

namespace priyom {
namespace {

class QtProgressDisplay final : public ProgressDisplay {
public:
    QtProgressDisplay() : window_(new QFrame(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)) {
        window_->setFrameStyle(QFrame::Panel | QFrame::Raised);
        window_->setWindowTitle(QStringLiteral("Связь с прибором"));
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QVBoxLayout(window_);
        step_ = new QLabel(window_);
        QFont bold = step_->font();
        bold.setBold(true);
        step_->setFont(bold);
        subject_ = new QLabel(window_);
        bar_ = new QProgressBar(window_);
        bar_->setRange(0, 100);
        bar_->setTextVisible(false);
        layout->addWidget(step_);
        layout->addWidget(subject_);
        layout->addWidget(bar_);
        layout->addStretch();
    }

    // The program's application may be gone already when the library is
    // unloaded at the process's end; its windows went with it.
    ~QtProgressDisplay() override {
        if (!QCoreApplication::instance())
            return;
        if (OnWindowThread())
            delete window_; // also drops the updates still queued for it
        else
            window_->deleteLater();
    }

    void Show() override {
        OnWindow([window = window_] { window->show(); });
    }
    void Hide() override {
        OnWindow([window = window_] { window->hide(); });
    }
    void Place(int x, int y, int width, int height) override {
        // The place and size are the outer ones, frame included, as far as
        // the window knows its frame yet.
        OnWindow([window = window_, x, y, width, height] {
            const QSize frame = window->frameGeometry().size() - window->geometry().size();
            window->move(x, y);
            window->resize((QSize(width, height) - frame).expandedTo(QSize(1, 1)));
        });
    }
    void SetStep(const std::string& step, const std::string& subject) override {
        OnWindow([stepLabel = step_, subjectLabel = subject_, bar = bar_,
                  step = QString::fromStdString(step), subject = QString::fromStdString(subject)] {
            stepLabel->setText(step);
            subjectLabel->setText(subject);
            bar->setValue(0);
        });
    }
    void SetProgress(int percent) override {
        OnWindow([bar = bar_, percent] { bar->setValue(percent); });
    }

private:
    bool OnWindowThread() const { return QThread::currentThread() == window_->thread(); }

    // A change is painted at once: the window's thread is in one of the
    // library's calls, or may soon enter one, and runs no event loop until
    // the call returns. Another thread's change is queued to the window.
    template <typename Change> void OnWindow(Change change) {
        auto changeAndPaint = [window = window_, change = std::move(change)] {
            change();
            if (window->isVisible()) {
                window->layout()->activate();
                window->repaint();
            }
        };
        if (OnWindowThread())
            changeAndPaint();
        else
            QMetaObject::invokeMethod(window_, std::move(changeAndPaint), Qt::QueuedConnection);
    }

    QFrame* window_;
    QLabel* step_ = nullptr;
    QLabel* subject_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

} // namespace

std::unique_ptr<ProgressDisplay> MakeProgressDisplay() {
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    return std::make_unique<QtProgressDisplay>();
}

} // namespace priyom
