#pragma once
// Earlier releases kept one hero record, "Hero.dat", for the ZXSpectrum level set. At every start the
// splash scene moves it into "ZXSpectrum.dat" (unless that file already exists, which then wins) and
// deletes it.
//
// "Hero.dat" is deleted only once its contents are safe: a legacy file that cannot be read, or whose
// progress could not be written, stays where it is (logged) and is tried again at the next start.
// Nothing here throws.

namespace murkhold {

void ConvertLegacyHeroRecord();

} // namespace murkhold
