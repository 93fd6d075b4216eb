// Placeholder bodies while the row strategies are being written; removed with them.
#include "Design1D.h"
Column::Column(int width, int capacity, int id, Design1D* design)
    : m_design(design), m_columnid(id), m_columnwidth(width), m_lengthcapacity(capacity), m_remaincapacity(capacity) {}
void Design1D::solve() {}
