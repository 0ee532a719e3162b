// The region picker "外形框dq": provinces and their cities; picking one writes the region prefix.
#pragma once

#include <QFrame>
#include <QString>

class QListWidget;

namespace velandor {
class SettingsStore;
}

namespace velandor::app {

class RegionPickerPanel : public QFrame {
    Q_OBJECT

  public:
    RegionPickerPanel(const SettingsStore& settings, QWidget* parent);

    // FillProvinces: the province list, and 北京市 as the only city until a province is chosen.
    void FillProvinces();
    // ToggleRegionPicker: opens or closes the panel; opening selects the stored province and city.
    void Toggle();

  signals:
    // The region prefix for a picked province or city: 江苏省 gives 江苏, 苏州市 苏州.
    void RegionPicked(const QString& prefix);

  private:
    void FillCities();
    void CityPicked();

    const SettingsStore& settings_;
    QListWidget* provinces_ = nullptr;  // 超级列表框sj
    QListWidget* cities_ = nullptr;     // 超级列表框cj
    bool selecting_ = false;            // the panel itself is selecting rows
};

}  // namespace velandor::app
