// A 3D bar graph described as plain data (rows, columns, heights, colours, labels), shown
// through Qt DataVisualization.
#pragma once
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::graph3d {

struct Balken3DDaten {
  std::string titel;
  std::string achseX, achseY, achseZ;  // columns, heights, rows
  std::vector<std::string> zeilenNamen;
  std::vector<std::string> spaltenNamen;
  std::vector<std::vector<float>> hoehen;  // [row][column]
  std::vector<uint32_t> spaltenFarben;     // 0x00BBGGRR as the program keeps colours
  bool flaechen = false;                   // area style in place of bars
  bool rotieren = false;
};

class Balken3D : public QWidget {
public:
  explicit Balken3D(QWidget* parent = nullptr);
  ~Balken3D() override;
  void zeige(const Balken3DDaten& d);
  // What was shown last (for tests and screenshots).
  const Balken3DDaten& daten() const { return daten_; }

protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void anwenden();
  void platzieren();
  struct Impl;
  Impl* impl_;
  Balken3DDaten daten_;
};

}  // namespace platform::graph3d
