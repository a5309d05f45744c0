/*
 * Joins the four picture groups into one list in the order named, and appIcons stays out.
 */
#include "Pictures.h"

namespace art {

std::vector<NamedPicture> programPictures() {
  std::vector<NamedPicture> all;
  for (auto *part : {&bubblePictures, &startPictures, &hostPictures, &mousePictures}) {
    std::vector<NamedPicture> pictures = part();
    all.insert(all.end(), pictures.begin(), pictures.end());
  }
  return all;
}

}  // namespace art
