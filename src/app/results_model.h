// The results table "超级列表框1": one row per accepted name, the eight columns of a run and the
// 推荐度 of each row, whose tooltip gives the reasons.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <optional>
#include <span>
#include <vector>

#include "naming/candidate_name.h"
#include "recommend/recommendation.h"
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
        Body,
        Recommendation
    };
    static constexpr int kColumnCount = 9;
    // What a column sorts by: numbers as numbers, texts as texts.
    static constexpr int kSortRole = Qt::UserRole;
    // The registration verdict of a row (an int of RegistrationVerdict).
    static constexpr int kVerdictRole = Qt::UserRole + 1;

    explicit ResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Clear();
    // What the 推荐度 of the rows appended from now on takes into account.
    void SetRecommendInputs(RecommendInputs inputs) { inputs_ = std::move(inputs); }
    void Append(std::span<const CandidateName> rows);
    const CandidateName& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The region prefix and industry suffix the rows were made with, for the registration check;
    // until they are set the check parses each full name.
    void SetAffixes(std::string_view prefix, std::string_view suffix);
    RegistrationResult CheckOf(int row) const;

  private:
    RegistrationVerdict VerdictOf(int row) const;
    QVariant RecommendationData(int row, int role) const;

    std::vector<CandidateName> rows_;
    // Verdicts of the rows; -1 where the affixes changed after the rows were appended and the
    // verdict is worked out again when asked.
    mutable std::vector<signed char> verdicts_;
    std::optional<RegistrationRunCheck> check_;
    std::vector<int> ranks_;  // 推荐度, one per row
    RecommendInputs inputs_;
    QIcon row_icon_;
    QIcon notice_icon_;
    QIcon refused_icon_;
};

}  // namespace velandor::app
