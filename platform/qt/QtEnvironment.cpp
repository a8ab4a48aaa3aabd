/*
 * Installs Qt versions of the settings store, message boxes, locale, font list and shell into
 * Env(), and puts back what stood there before when the QtEnvironment object ends. Env() gets
 * plain pointers to objects that QtEnvironment holds together in one block, so calls made through
 * Env() land here while that block lives. The message boxes and the folder picker hold the same
 * owner window, set in one call. Opening a document or a link reports failure through a callback,
 * which may run after the opening call has returned.
 */
#include "platform/qt/QtEnvironment.h"

#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>
#include <QWidget>

namespace platform {
namespace {

// Decodes UTF-8, and toStdString encodes it again, so Cyrillic text passes through Qt and back
// unchanged.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

class QtSettingsKey : public SettingsKey {
public:
    explicit QtSettingsKey(const std::string& name) : settings_("Kverno", Q(name)) {}

    std::optional<std::string> ReadText(const std::string& name) override {
        const QVariant value = settings_.value(Q(name));
        // An absent value gives nullopt, while a stored empty text comes back as an empty string,
        // so callers can tell the two apart.
        if (!value.isValid())
            return std::nullopt;
        if (value.canConvert<QString>())
            return value.toString().toStdString();
        return std::nullopt;
    }
    std::optional<std::int32_t> ReadNumber(const std::string& name) override {
        const QVariant value = settings_.value(Q(name));
        if (!value.isValid())
            return std::nullopt;
        // Stored text converts too: "12" reads as 12, whereas "abc" clears ok and counts as no
        // number instead of 0.
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok)
            return std::nullopt;
        return number;
    }
    bool WriteText(const std::string& name, const std::string& value) override {
        settings_.setValue(Q(name), Q(value));
        return Synced();
    }
    bool WriteNumber(const std::string& name, std::int32_t value) override {
        settings_.setValue(Q(name), value);
        return Synced();
    }

private:
    // setValue only changes the settings in memory and returns nothing. sync writes them out at
    // once, so that status can tell the caller whether the write succeeded.
    bool Synced() {
        settings_.sync();
        return settings_.status() == QSettings::NoError;
    }
    QSettings settings_;
};

class QtSettingsStore : public SettingsStore {
public:
    std::unique_ptr<SettingsKey> OpenKey(const std::string& name) override {
        auto key = std::make_unique<QtSettingsKey>(name);
        return key;
    }
};

class QtNotifier : public Notifier {
public:
    Answer Show(const std::string& text, const std::string& caption, Icon icon,
                Buttons buttons) override {
        // Texts carry their own line breaks, as the Windows boxes show them:
        // the box must not wrap a line again, however long.
        QMessageBox box(ToQtIcon(icon), Q(caption), UnwrappedText(text), ToQtButtons(buttons),
                        owner);
        // Set explicitly, so the markup built by UnwrappedText is rendered without Qt guessing the
        // format from the text.
        box.setTextFormat(Qt::RichText);
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Reached by the Ok button. A box closed without a click returns its escape button: Cancel
        // if it has one, otherwise No, or Ok when that stands alone.
        default:
            return Answer::Ok;
        }
    }
    QPointer<QWidget> owner;

private:
    // Escaping has to come before the line breaks are replaced, or the inserted tags would be
    // escaped as well: "a<b", a newline and "c" become "a&lt;b<br>c".
    static QString UnwrappedText(const std::string& text) {
        return QStringLiteral("<p style=\"white-space:pre\">") +
               Q(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
               QStringLiteral("</p>");
    }
    static QMessageBox::Icon ToQtIcon(Icon icon) {
        switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Error:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
        }
    }
    static QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
        switch (buttons) {
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
        }
    }
};

class QtLocale : public Locale {
public:
    std::string FormatNumber(double value) const override {
        // Uses Qt's default of six significant digits and the system's decimal sign: 3.14159265
        // becomes "3,14159" where that sign is a comma.
        return QLocale::system().toString(value).toStdString();
    }
    std::string ShortDateFormat() const override {
        return QLocale::system().dateFormat(QLocale::ShortFormat).toStdString();
    }
};

// A family counts as installed when fontconfig has it or a metric-compatible
// face for it (Liberation Sans for Arial, Liberation Serif for Times New Roman).
class QtFonts : public Fonts {
public:
    std::vector<std::string> Families() const override {
        std::vector<std::string> names;
        const QStringList families = QFontDatabase::families();
        for (const QString& family : families)
            names.push_back(family.toStdString());
        const auto has = [&](const char* name) {
            return families.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
        };
        // The alias is added only when the real family is absent, so it never doubles a name
        // already listed.
        if (!has("Arial") && has("Liberation Sans"))
            names.push_back("Arial");
        if (!has("Times New Roman") && has("Liberation Serif"))
            names.push_back("Times New Roman");
        return names;
    }
};

class QtShell : public Shell {
public:
    void OpenDocument(const std::string& path, OpenFailed failed) override {
        // A relative path is resolved against the current directory: "docs/a.pdf" in /home/u
        // becomes /home/u/docs/a.pdf. The launcher gets this path, Qt's fallback the URL made from
        // it.
        const QString file = QDir::current().absoluteFilePath(Q(path));
        Open(file, QUrl::fromLocalFile(file), std::move(failed));
    }
    void OpenUrl(const std::string& url, OpenFailed failed) override {
        Open(Q(url), QUrl(Q(url)), std::move(failed));
    }
    std::optional<std::string> DocumentsFolder() override {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(folder).toStdString();
    }
    std::optional<std::string> HomeFolder() override {
        const QString folder = QDir::homePath();
        if (folder.isEmpty())
            return std::nullopt;
        return QDir::toNativeSeparators(folder).toStdString();
    }
    bool PickFolder(const std::string& title, std::string& folder) override {
        const QString chosen =
            QFileDialog::getExistingDirectory(owner, Q(title), Q(PickerStartFolder(*this, folder)));
        // Cancelling yields an empty string, and the caller's folder then keeps its value.
        if (chosen.isEmpty())
            return false;
        folder = CutTrailingSeparator(QDir::toNativeSeparators(chosen).toStdString());
        return true;
    }
    QPointer<QWidget> owner;

private:
    // Qt starts the desktop's launcher and forgets it, so a launcher that
    // finds no program for the file says so only on the terminal: ours is
    // watched until it ends. Without xdg-open, Qt's own search of launchers
    // and browsers is left, which knows only whether it found one.
    static void Open(const QString& argument, const QUrl& url, OpenFailed failed) {
        const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (launcher.isEmpty()) {
            // On this branch failed runs before Open returns. An empty callback is allowed here
            // and below.
            if (!QDesktopServices::openUrl(url) && failed)
                failed();
            return;
        }
        // Not owned: a launcher that waits for the program it started (as
        // xdg-open does without a desktop) is neither killed nor waited for
        // when the program ends.
        auto* process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        // A launcher that reads its input meets the end of file at once instead of waiting on the
        // program's terminal.
        process->setStandardInputFile(QProcess::nullDevice());
        // Both handlers are connected before start, which may itself report a failure to start.
        // The callback is copied into them and can run much later from the event loop, so whatever
        // it refers to must still exist then.
        QObject::connect(process, &QProcess::finished, process,
                         [process, failed](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if ((status != QProcess::NormalExit || code != 0) && failed)
                                 failed();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failed](QProcess::ProcessError error) {
                             // A process that never started sends no finished signal, so this
                             // handler must delete it and report. A crash sends both signals and
                             // is left to finished, which keeps it to one deletion and one report.
                             if (error != QProcess::FailedToStart)
                                 return; // the end is reported by finished
                             process->deleteLater();
                             if (failed)
                                 failed();
                         });
        // The argument goes as one list element, with no shell in between, so a path with spaces
        // stays whole.
        process->start(launcher, {argument});
    }
};

} // namespace

struct QtEnvironment::Parts {
    QtSettingsStore settings;
    QtNotifier notifier;
    QtLocale locale;
    QtFonts fonts;
    QtShell shell;
};

// saved_ is copied before the body overwrites Env(). When two of these objects overlap, the later
// one must end first, because its saved_ points into the earlier one's parts.
QtEnvironment::QtEnvironment() : parts_(std::make_unique<Parts>()), saved_(Env()) {
    Env() = {&parts_->settings, &parts_->notifier, &parts_->locale, &parts_->fonts, &parts_->shell};
}

QtEnvironment::~QtEnvironment() {
    // Runs before parts_ is destroyed, so Env() does not keep pointers to dead objects.
    Env() = saved_;
}

void QtEnvironment::SetOwnerWindow(QWidget* window) {
    // Both are QPointers: once the window is destroyed they turn null, and later dialogs open
    // without a parent.
    parts_->notifier.owner = window;
    parts_->shell.owner = window;
}

bool InstallQtRussian(QTranslator& translator) {
    if (!translator.load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The application keeps a pointer to the translator, not a copy, so the caller must keep it
    // alive for as long as the Russian texts are wanted.
    return QCoreApplication::installTranslator(&translator);
}

} // namespace platform
