// The results table "超级列表框1": one row per accepted name, the eight columns of a run.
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
        Body
    };
    static constexpr int kColumnCount = 8;
    // What a column sorts by: numbers as numbers, texts as texts.
    static constexpr int kSortRole = Qt::UserRole;

    explicit ResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void Clear();
    void Append(std::span<const CandidateName> rows);
    const CandidateName& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }

  private:
    std::vector<CandidateName> rows_;
    QIcon row_icon_;
};

}  // namespace velandor::app
