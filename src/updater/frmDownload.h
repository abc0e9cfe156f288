#pragma once

// The updater's one window: it takes the package from the data folder or the maker's
// server, checks its signature, unpacks it and installs it, telling each step in its
// status line; it closes by itself 3 s after the last one.

#include "platform/forms/commoncontrols.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"
#include "platform/version.h"

#include <QString>

class frmDownload : public platform::forms::Form {
    Q_OBJECT
public:
    frmDownload();

    platform::forms::Shape Shape1;
    platform::forms::PictureBox picTop;
    platform::forms::Label lblNadpis;
    platform::forms::Label lblApp;
    platform::forms::Frame fra;
    platform::forms::Label lbl;
    platform::forms::PictureBox picStatus;
    platform::forms::Label Label2;
    platform::forms::TimerControl tmr;
    platform::forms::TimerControl tmrEnd;

    // The update kind (NEWVERTYPE), the server's address with its scheme and the
    // product's folder there ("/zuq/tarvolin/newver/").
    QString vUpdateType;
    QString cServer;
    QString cServerFolder;

    // Starts the first timer and shows the window modally; returns once it has closed.
    void ShowMainForm();
    void SelectReleaseFolder();
    void SelectBetaFolder();
    void DownloadPackage();
    // 0 unpacked into the work folder, 1 failed (its text shown and logged).
    quint8 ExtractPackage();
    bool CheckPackage();
    // What the data folder holds for the other stations: nothing, a package that no
    // station can take (why: a Czech clause), or one of a version read from its program;
    // or NotRead: this station could not copy or unpack it (why: the reason).
    struct SharedPackage {
        enum State { None, Unusable, Versioned, NotRead } state = None;
        platform::FileVersion version{};
        QString why;
    };
    SharedPackage ReadSharedPackage();
    // Puts the unpacked download into the data folder when nothing usable is there or
    // what is there is older; tells what it did.
    void SharePackage();
    // True when the unpacked package's program is newer than the installed one; else
    // its status text says why nothing is installed.
    bool PackageIsNewer();
    void InstallPackage();

    // The product's folder on the server for the channel.
    static QString ServerFolder(const QString &product, bool beta);

protected:
    void Form_Activate() override;

private:
    void tmrTick();
    void status(const QString &text);
    // False when the package's signature does not hold: told, and the package removed.
    bool packageVerified(const QString &package);
    QString installationKey() const;
    QString registryText(const QString &name, const QString &preset) const;
};
