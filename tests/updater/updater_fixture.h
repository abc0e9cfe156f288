#pragma once

#include "program_folder.h"
#include "scripted_services.h"

#include "platform/forms/form.h"
#include "platform/forms/modaldriver.h"
#include "platform/forms/picturebox.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace updatertest {

// A program folder with its own registry, scripted seams, the updater's state reset
// and its Update.log in the program folder (as when it runs from there).
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::ProgramFolder &folder() { return *folder_; }
    testsupport::ScriptedServices &services() { return *services_; }
    // The update window opens and closes at once unless a test drives it.
    platform::forms::ModalScript &modal() { return *modal_; }
    // The program folder without its trailing "/".
    QString programFolder() const;
    // A small program that starts (a shell script), made executable.
    QString writeProgram(const QString &name) const;
    // The texts of the lines of Update.log in `folder` (the program folder when
    // empty), without their date and time.
    QStringList logLines(const QString &folder = {}) const;

private:
    std::unique_ptr<testsupport::ProgramFolder> folder_;
    std::unique_ptr<testsupport::ScriptedServices> services_;
    std::unique_ptr<platform::forms::ModalScript> modal_;
};

// A window with the status box the downloads draw in.
class StatusForm : public platform::forms::Form {
public:
    StatusForm();
    platform::forms::PictureBox picStatus;
};

// A file for a cabinet: its name with "/", its content and modification time.
struct CabEntry {
    QString name;
    QByteArray content;
    QDateTime time = {};
};
// Writes the files into `dir` and makes `dir`/`cabName` of them with gcab (MSZIP
// unless `plain`); returns the cabinet's path.
QString makeCab(const QString &dir, const QString &cabName, const std::vector<CabEntry> &files, bool plain = false);

QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &content);

} // namespace updatertest
