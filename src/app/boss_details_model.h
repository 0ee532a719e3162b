// The company boss's name, sex and birth moment, which the main window and the birth chart window
// both show and edit: one copy for the program, so that whatever was changed last, in either
// window, is what both show and what is saved.
#pragma once

#include <QObject>
#include <QString>
#include <system_error>

#include "shell/boss_details.h"
#include "shell/settings_store.h"

namespace velandor::app {

class BossDetailsModel : public QObject {
    Q_OBJECT

  public:
    // The details stored in `settings`; a first run shows today's date, not chosen.
    explicit BossDetailsModel(SettingsStore settings, QObject* parent = nullptr);

    const QString& Surname() const { return surname_; }
    const QString& GivenName() const { return given_name_; }
    // The rest, with the names in GBK as the core takes them.
    BossDetails Details() const;

    void SetSurname(const QString& surname);
    void SetGivenName(const QString& given_name);
    void SetSex(int sex);
    // A date picked in a window's lists (a position of -1 is a list without a selection): from
    // now on the boss's chart counts.
    void ChooseBirthDate(int year_index, int month_index, int day_index);
    void SetHour(int hour_index);

    // Writes the birthday group to the settings; returns what went wrong.
    std::error_code Save() const;
    const SettingsStore& Settings() const { return settings_; }

  signals:
    void Changed();

  private:
    void Update(BossDetails details);

    SettingsStore settings_;
    QString surname_;
    QString given_name_;
    BossDetails rest_;  // its names are left empty
};

}  // namespace velandor::app
