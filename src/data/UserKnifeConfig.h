#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/UserKnifeData.h"

class KnifeConfig;
class StoredFaults;

// The player's knife ownership, one record per knife of the catalogue; the one knife table that
// changes at run time. Whoever changes a record raises "update_knife_data" and then "save_data", which
// rewrites the file "UserKnifeConfig".
class UserKnifeConfig {
public:
    std::vector<UserKnifeData> ListUserKnifeData;
    std::string DataJsonFile;

    void LoadDataJsonFile();

    // The first record of that knife, or none.
    UserKnifeData* GetKnifeDataById(int value);
    const UserKnifeData* GetKnifeDataById(int value) const;

    // The recommended owned knife outside `IdExclusives`: owned records ordered by level, highest first
    // (ties keep list order), and the first with the strictly highest level x rarity score wins. 3002
    // when no owned knife is left. Rarities come from the catalogue.
    int GetHighestLevelKnifeIdWithConstraint(std::span<const int> IdExclusives,
                                             const KnifeConfig& knifeConfig) const;

    // Brings a loaded list in line with the catalogue: a knife without a record gets one (locked with no
    // pieces; the default knife owned at level 1), and a level beyond a knife's level records is cut
    // back to its maximum (a negative one to 0). True when anything changed.
    bool CompleteWith(const KnifeConfig& knifeConfig);

    // The catalogue's checks of a stored list: a knife the catalogue lacks, and every record after a
    // knife's first, are left out; a level beyond the knife's level records is cut back to its maximum.
    // Each fault goes to `faults`.
    void CheckStoredList(const KnifeConfig& knifeConfig, StoredFaults& faults);

    // After the stored file could not be read: saves are refused for the rest of the session, so the
    // file, which may be whole, is not replaced by the authored list.
    void KeepStoredFile() { m_KeepStoredFile = true; }

    void UpdateDataConfig();
    bool SaveDataConfig() const;

private:
    bool m_KeepStoredFile = false;
};
