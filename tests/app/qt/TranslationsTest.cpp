/*
 * Checks that installing the Russian translator turns both standard message-box buttons and a
 * print dialog string Russian.
 */
#include "platform/qt/QtEnvironment.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Qt's own buttons speak Russian, as on a Russian Windows.
TEST(QtRussian, StandardButtonsAreRussian) {
    QTranslator translator;
    // The translator goes in before the box is built, because button texts are looked up as the
    // buttons are created.
    ASSERT_TRUE(platform::InstallQtRussian(translator));
    QMessageBox box(QMessageBox::Question, "Svod_6X", "?", QMessageBox::Yes | QMessageBox::No);
    box.addButton(QMessageBox::Ok);
    box.addButton(QMessageBox::Cancel);
    // The '&' marks the shortcut key and is dropped before comparing.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&').toStdString(), "Да");
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&').toStdString(), "Нет");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&').toStdString(), "Отмена");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), "Печать");
    QCoreApplication::removeTranslator(&translator);
}

} // namespace
