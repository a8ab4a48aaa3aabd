/*
 * Builds the box once in its constructor, icon and version line on top and the close button below,
 * each widget owned through its Qt parent; the button ends the modal loop that OnAppAbout starts.
 */
#include "app/qt/AboutDialog.h"

#include "app/HelpTexts.h"
#include "app/qt/Resources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    InitResources();
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/svod.png")));
    auto* version = new QLabel(QString::fromUtf8(kAboutVersionLine), this);
    version->setObjectName(QStringLiteral("version"));
    auto* close = new QPushButton(QString::fromUtf8(kAboutCloseButton), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addWidget(version, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Stays last because sizeHint counts only what the layout holds by now; a widget added after
    // it would not enlarge the box.
    setFixedSize(sizeHint());
}
