#pragma once

// The working state of one upgrade run, shared by the driver and the version steps.

#include "platform/core/variant.h"
#include "platform/db/dao.h"

#include <QString>
#include <memory>
#include <vector>

namespace modData::upgrade {

struct Notice {
    QString text;
    int style;
    QString title;
};

class Run {
public:
    Run(platform::db::Database &db, QString version, bool interactive)
        : db_(db), version_(std::move(version)), interactive_(interactive) {}

    platform::db::Database &db() { return db_; }
    const QString &version() const { return version_; }
    // False for a file built from nothing (the fresh file): nothing outside the file
    // (registry, per-user settings) is written and no notice is shown.
    bool interactive() const { return interactive_; }
    bool below(int major, int minor) const;

    void setThreshold(const QString &threshold) { threshold_ = threshold; }

    // A statement under the error rule: on a file of version "1.0.0" a missing input or
    // output table is passed over; any other error reaches the driver.
    void exec(const QString &sql);
    // A statement whose every error is passed over.
    void execIgnoringErrors(const QString &sql);
    // A read under the same rule; nullptr when the rule passed over its error.
    std::unique_ptr<platform::db::Recordset> open(const QString &sql);
    // Whether the error may be passed over under the rule.
    bool ignorable(int errorNumber) const;

    // A value a step could not convert, replaced by its neutral value: one line in the log.
    void logReplaced(const QString &what);

    // The run over the archive file: the installation's settings belong to the main
    // file's runs, so this one gives a setting its value only where it has none yet and
    // forgets none.
    void setArchive(bool archive) { archive_ = archive; }
    // An installation setting (registry value under the installation key) a step sets.
    void setRegistryValue(const QString &name, const platform::Variant &value);
    // A per-user setting a step forgets (saved column widths).
    void forgetSetting(const QString &key);
    // A message box for the user, shown once the conversion is written.
    void notify(const QString &text, int style, const QString &title) { notices_.push_back({text, style, title}); }
    const std::vector<Notice> &notices() const { return notices_; }

private:
    platform::db::Database &db_;
    QString version_;
    bool interactive_;
    bool archive_ = false;
    QString threshold_;
    std::vector<Notice> notices_;
};

// Literals as the steps write them.
QString lit(const QString &text);
QString lit(const platform::Variant &value, bool numericText = false);

using StepFn = void (*)(Run &);
struct Step {
    int major;
    int minor;
    StepFn run;
};
// Every version step in the order of its threshold.
const std::vector<Step> &steps();

// Step groups, each appending its steps in order.
void appendSteps5to6_10(std::vector<Step> &out);
void appendSteps6_11to6_25(std::vector<Step> &out);
void appendSteps6_27to6_33(std::vector<Step> &out);
void appendSteps6_35to6_46(std::vector<Step> &out);
void appendSteps6_47to7_7(std::vector<Step> &out);

// Inserts Zaklad/p1..p4 rows into S_LokalizacePrn; an empty p2..p4 means the key itself.
struct PrintText {
    const char *key;
    const char *p2;
    const char *p3;
    const char *p4;
};
void insertPrintTexts(Run &run, std::initializer_list<PrintText> rows);
void insertSameText(Run &run, std::initializer_list<const char *> keys);

// Inserts a code-list kind and its values (Ext1..Ext3, Popis empty unless given).
struct CodeValue {
    int tridit;
    QString hodnota;
    QString ext1;
    QString ext2;
    QString ext3;
    QString popis;
};
void insertKind(Run &run, const QString &kind, const QString &name);
void insertValues(Run &run, const QString &table, const QString &kind, const std::vector<CodeValue> &values);

} // namespace modData::upgrade
