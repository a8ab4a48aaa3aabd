#include "app/HelpTexts.h"
#include "platform/Notifier.h"
#include "platform/qt/QtEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Qt's own buttons speak Russian, as on a Russian Windows.
TEST(QtRussian, StandardButtonsAreRussian) {
    QTranslator translator;
    ASSERT_TRUE(platform::InstallQtRussian(translator));
    QMessageBox box(QMessageBox::Question, "Svod_6X", "?", QMessageBox::Yes | QMessageBox::No);
    box.addButton(QMessageBox::Ok);
    box.addButton(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&').toStdString(), "Да");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&').toStdString(), "Нет");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&').toStdString(), "Отмена");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), "Печать");
    QCoreApplication::removeTranslator(&translator);
}

// A box shows each line of its text as one line, however long: the start
// notice keeps the five lines it is written in.
TEST(QtNotifier, NeverWrapsALineAgain) {
    platform::QtEnvironment environment;
    int shownLines = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shownLines = label->height() / label->fontMetrics().lineSpacing();
        box->accept();
    });
    platform::ShowMessage(StartNoticeText(), platform::Notifier::Icon::Information, "Svod_6X");
    EXPECT_EQ(shownLines, 5);
}

} // namespace
