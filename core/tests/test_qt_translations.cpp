// Qt's own texts: German standard buttons once the translations are loaded, English ones and
// a running program when they are missing.
#include "core/qt_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

// Translators and the default locale belong to the whole process. Without the clean-up, German
// texts would reach the test that expects English ones.
class QtTexteTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // findChildren returns a list of its own, so deleting the translators inside the loop does
        // not disturb it.
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(vorher_);
    }
    // The texts a dialog's standard buttons show.
    static std::vector<std::string> knopfTexte()
    {
        // A new box for each call, so its buttons take their texts from the translators installed
        // at that moment.
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Open);
        std::vector<std::string> r;
        // Asking by button keeps the order fixed, whatever layout the platform uses. The '&' of a
        // shortcut is removed, so "&Yes" compares as "Yes".
        for (auto k : {QDialogButtonBox::Yes, QDialogButtonBox::No, QDialogButtonBox::Cancel, QDialogButtonBox::Open})
            r.push_back(box.button(k)->text().remove('&').toStdString());
        return r;
    }

private:
    // A default-constructed QLocale is the default locale of that moment, here the one from before
    // the test body.
    QLocale vorher_;
};

TEST_F(QtTexteTest, StandardButtonsReadGermanWithQtsTranslations)
{
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The German texts come from Qt's installation, so a machine without them skips the test.
    if (!QFileInfo::exists(ordner + "/qtbase_de.qm")) GTEST_SKIP() << "Qt's German translations are not installed";
    ASSERT_TRUE(tix::DeutscheQtTexte(*qApp));
    EXPECT_EQ(knopfTexte(), (std::vector<std::string>{"Ja", "Nein", "Abbrechen", "Öffnen"}));
    EXPECT_EQ(QLocale().language(), QLocale::German);
}

TEST_F(QtTexteTest, WithoutTranslationsTheButtonsStayEnglish)
{
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    // An empty folder stands in for missing translations; the call reports false and leaves no
    // translator behind.
    EXPECT_FALSE(tix::DeutscheQtTexte(*qApp, leer.path().toStdString()));
    EXPECT_TRUE(qApp->findChildren<QTranslator*>().isEmpty());
    EXPECT_EQ(knopfTexte(), (std::vector<std::string>{"Yes", "No", "Cancel", "Open"}));
}

}  // namespace
