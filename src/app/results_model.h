// The results table "超级列表框1": one row per accepted name, the eight columns of a run.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <optional>
#include <span>
#include <vector>

#include "naming/candidate_name.h"
#include "registration/registration_check.h"

namespace velandor::app {

class ResultsModel : public QAbstractTableModel {
  public:
    enum Column {
        Number,
        FullName,
        SimplifiedStrokes,
        Traditional,
        KangxiStrokes,
        Elements,
        Score,
        Body
    };
    static constexpr int kColumnCount = 8;
    // What a column sorts by: numbers as numbers, texts as texts.
    static constexpr int kSortRole = Qt::UserRole;
    // The registration verdict of a row (an int of RegistrationVerdict), worked out when asked.
    static constexpr int kVerdictRole = Qt::UserRole + 1;

    explicit ResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Clear();
    void Append(std::span<const CandidateName> rows);
    const CandidateName& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The region prefix and industry suffix the rows were made with, for the registration check;
    // until they are set the check parses each full name.
    void SetAffixes(std::string_view prefix, std::string_view suffix);
    RegistrationResult CheckOf(int row) const;

  private:
    RegistrationVerdict VerdictOf(int row) const;

    std::vector<CandidateName> rows_;
    // Verdicts of the rows shown so far; -1 where not worked out yet. Only the rows that are shown
    // or hidden by the verdict are checked, so a large run costs nothing until it is looked at.
    mutable std::vector<signed char> verdicts_;
    std::optional<RegistrationRunCheck> check_;
    QIcon row_icon_;
    QIcon notice_icon_;
    QIcon refused_icon_;
};

}  // namespace velandor::app
