#pragma once

#include "pricing/otprate.h"

#include <optional>
#include <vector>

namespace tarvonel {

namespace db {
class Database;
}

// The customer's other-tobacco (OTP) rate rows of the state, county and city levels, loaded
// when the order's customer is read and looked up by class for every line.
class OtpRateTables {
public:
    enum Level { State = 0, County = 1, City = 2 };

    // State: the rows of the state code with county and city 0; county: the rows of the county
    // code within the state; city: the rows of the city code within the state.
    void load(db::Database &db, qint64 stateCode, qint64 countyCode, qint64 cityCode);
    void clear();

    // The first row of the level whose OTP_Number is the class; nullopt for none or an unknown level.
    std::optional<OtpRate> find(int level, qint64 otpNumber) const;
    const std::vector<OtpRate> &rows(int level) const;

private:
    static std::vector<OtpRate> read(db::Database &db, const QString &sql, const QVariantList &params);

    std::vector<OtpRate> m_levels[3];
};

} // namespace tarvonel
