// The results table "超级列表框1": one row per accepted name, the eight columns of a run and the
// 推荐度 of each row, whose tooltip gives the reasons. It shows the judgement each row carries.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <span>
#include <vector>

#include "naming/candidate_name.h"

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
    // The rows carry their verdict and 推荐度, judged by the run that wrote them.
    void Append(std::span<const CandidateName> rows);
    const CandidateName& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  private:
    QVariant RecommendationData(int row, int role) const;

    std::vector<CandidateName> rows_;
    QIcon row_icon_;
    QIcon notice_icon_;
    QIcon refused_icon_;
};

}  // namespace velandor::app
