// Records the program folder in the user's settings, as an installer would.
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <cstdio>

// Returns 2 for a wrong argument count and 1 when the settings cannot be written. The folder is
// made absolute, so the stored value does not depend on the current directory.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QSettings settings("Kverno", "Svod_6X");
    settings.setValue("RootDir", QDir::toNativeSeparators(folder));
    // Writes at once, so the status below reflects the actual write.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        std::fprintf(stderr, "cannot write the settings\n");
        return 1;
    }
    return 0;
}
