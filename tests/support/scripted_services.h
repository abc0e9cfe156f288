#pragma once

#include "platform/core/services.h"

#include <QDateTime>
#include <QQueue>
#include <QStringList>
#include <memory>
#include <vector>

namespace testsupport {

// Replaces every seam with a scripted one for its lifetime: answers come from a queue
// per kind, every call is recorded to assert on, the clock is fixed and the regional
// settings are Czech. An answer asked for with an empty queue fails the test.
class ScriptedServices {
public:
    ScriptedServices();
    ~ScriptedServices();
    ScriptedServices(const ScriptedServices &) = delete;
    ScriptedServices &operator=(const ScriptedServices &) = delete;

    struct MsgBoxCall { QString text; int style; QString title; };

    // Answers, taken in order.
    QQueue<int> msgBoxAnswers;
    QQueue<int> customAnswers;
    QQueue<QString> inputAnswers;
    QQueue<QString> openFileAnswers;
    QQueue<QString> saveFileAnswers;
    QQueue<QString> saveFilterAnswers;                // the filter a save dialog ends with; empty: the one it began with
    QQueue<QString> folderAnswers;
    QQueue<QString> printerAnswers;                   // a printer's name; "" cancels
    QQueue<int> printerCopies;                        // copies of each print dialog; empty: 1
    QQueue<platform::DialogService::PrinterChoice> printerChoices;  // whole answers, taken before printerAnswers
    QStringList printerProposedFiles;                 // the file each print dialog proposed
    int printerIntoProposedFile = 0;                  // this many print dialogs print into the file they propose
    // Files the print dialog refused, as the system's does one whose folder is missing:
    // the user then cancels the dialog. Off, the dialog takes any file, as when the
    // folder goes between the dialog and the print.
    QStringList printerRefusedFiles;
    bool printerDialogChecksFolder = true;
    QQueue<QColor> colorAnswers;                      // an invalid colour cancels
    QQueue<platform::ProcessResult> processAnswers;  // empty: started, finished, exit code 0
    QQueue<platform::HttpResponse> httpAnswers;       // used only when useScriptedHttp() was called

    // What was asked.
    std::vector<MsgBoxCall> msgBoxes;
    std::vector<platform::CustomMessage> customMessages;
    QStringList inputPrompts;
    std::vector<platform::FileDialogRequest> fileDialogs;
    QStringList folderDialogs;
    std::vector<QColor> colorDialogs;                 // the colour each colour dialog opened on
    std::vector<platform::MailMessage> mails;
    QStringList opened;                               // shell openings
    std::vector<QStringList> processCalls;           // program followed by its arguments
    QStringList httpUrls;
    std::vector<int> exits;

    // The machine's printers, the first the default; a job on one of them is written
    // as a PDF named after it into printerOutputFolder.
    QStringList printerQueues;
    QString printerOutputFolder;

    // A message box stands as a modal window while it is answered, as the desktop's
    // does: the focus leaves the window under it and comes back when it closes.
    bool messagesStandAsWindows = false;

    bool mailHandedOver = true;
    bool shellOpens = true;
    bool ctrlPressed = false;
    QDateTime now{QDate(2026, 12, 16), QTime(10, 0)};

    // HTTP stays real (tests point it at their own server) unless this is called.
    void useScriptedHttp();

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// A modal window stands and is closed at once; the window that was active is then
// activated again, as the desktop does, and takes back its focused control.
void standModalWindow();

} // namespace testsupport
