#include "boss_details_model.h"

#include <QDate>
#include <tuple>

#include "gbk_qt.h"

namespace velandor::app {

BossDetailsModel::BossDetailsModel(SettingsStore settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    const QDate today = QDate::currentDate();
    rest_ = ReadBossDetails(settings_, {today.year(), today.month(), today.day()});
    surname_ = FromGbk(rest_.surname);
    given_name_ = FromGbk(rest_.given_name);
    rest_.surname.clear();
    rest_.given_name.clear();
}

BossDetails BossDetailsModel::Details() const {
    BossDetails details = rest_;
    details.surname = ToGbk(surname_);
    details.given_name = ToGbk(given_name_);
    return details;
}

void BossDetailsModel::SetSurname(const QString& surname) {
    if (surname != surname_) {
        surname_ = surname;
        emit Changed();
    }
}

void BossDetailsModel::SetGivenName(const QString& given_name) {
    if (given_name != given_name_) {
        given_name_ = given_name;
        emit Changed();
    }
}

void BossDetailsModel::SetSex(int sex) {
    BossDetails details = rest_;
    details.sex = sex;
    Update(details);
}

void BossDetailsModel::ChooseBirthDate(int year_index, int month_index, int day_index) {
    BossDetails details = rest_;
    details.year_index = year_index;
    details.month_index = month_index;
    details.day_index = day_index;
    details.birth_date_chosen = true;
    Update(details);
}

void BossDetailsModel::SetHour(int hour_index) {
    BossDetails details = rest_;
    details.hour_index = hour_index;
    Update(details);
}

void BossDetailsModel::Update(BossDetails details) {
    const auto fields = [](const BossDetails& d) {
        return std::tie(d.sex, d.year_index, d.month_index, d.day_index, d.hour_index,
                        d.birth_date_chosen);
    };
    if (fields(details) != fields(rest_)) {
        rest_ = details;
        emit Changed();
    }
}

std::error_code BossDetailsModel::Save() const {
    return settings_.Write(BossDetailsValues(Details())).error;
}

}  // namespace velandor::app
