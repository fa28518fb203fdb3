// A list control of the forms as the list helpers see it (list boxes, combo boxes and hidden
// lists alike): entries numbered from 0, added at the end. The adapters hold a reference to
// their widget, which must outlive them.
#pragma once
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace tix {

class ListControl {
public:
    virtual ~ListControl() = default;
    virtual int count() const = 0;
    // Entry i; raises error 380 for an index that does not exist, as the list control did.
    virtual std::string item(int i) const = 0;
    virtual void add(const std::string& text) = 0;
    virtual void clear() = 0;
    // Removes entry i (error 380 when it does not exist); the default rebuilds the list.
    virtual void remove(int i);
    // Selects entry i (-1 none); lists without a selection ignore it.
    virtual void select(int i) { (void)i; }
};

class ListWidgetList final : public ListControl {
public:
    explicit ListWidgetList(QListWidget& w) : w_(w) {}
    int count() const override;
    std::string item(int i) const override;
    void add(const std::string& text) override;
    void clear() override;
    void remove(int i) override;
    void select(int i) override;

private:
    QListWidget& w_;
};

class ComboBoxList final : public ListControl {
public:
    explicit ComboBoxList(QComboBox& w) : w_(w) {}
    int count() const override;
    std::string item(int i) const override;
    void add(const std::string& text) override;
    void clear() override;
    void remove(int i) override;
    void select(int i) override;

private:
    QComboBox& w_;
};

// A list without a window: hidden lists of the forms, and tests.
class PlainList final : public ListControl {
public:
    PlainList() = default;
    explicit PlainList(std::vector<std::string> items) : items_(std::move(items)) {}
    int count() const override { return static_cast<int>(items_.size()); }
    std::string item(int i) const override;
    void add(const std::string& text) override { items_.push_back(text); }
    void clear() override
    {
        items_.clear();
        selected_ = -1;
    }
    void remove(int i) override;
    void select(int i) override;
    const std::vector<std::string>& items() const { return items_; }
    int selected() const { return selected_; }

private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

}  // namespace tix
