/*
 * Loads the customer's TaxRates_OTP rows into three in-memory vectors, one per level, and answers
 * class lookups from them without going back to the database. load must run before find or rows
 * return anything, and clear empties all three levels again. Each row keeps only its number, rate
 * and option.
 */
#include "pricing/otpratetables.h"

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

void OtpRateTables::load(db::Database &db, qint64 stateCode, qint64 countyCode, qint64 cityCode)
{
    // County and city are pinned to 0, so county or city rows that share the state code stay out
    // of the state level.
    m_levels[State] = read(db,
                           "SELECT * FROM TaxRates_OTP WHERE Tax_Code_State = ? AND Tax_Code_County = 0 "
                           "AND Tax_Code_City = 0",
                           {stateCode});
    // County and city rows are matched together with the state code, so the same county or city
    // code in another state is not picked up.
    m_levels[County] = read(db, "SELECT * FROM TaxRates_OTP WHERE Tax_Code_County = ? AND Tax_Code_State = ?",
                            {countyCode, stateCode});
    m_levels[City] =
        read(db, "SELECT * FROM TaxRates_OTP WHERE Tax_Code_City = ? AND Tax_Code_State = ?", {cityCode, stateCode});
}

void OtpRateTables::clear()
{
    for (auto &level : m_levels)
        level.clear();
}

std::optional<OtpRate> OtpRateTables::find(int level, qint64 otpNumber) const
{
    if (level < State || level > City)
        return std::nullopt;
    // A linear scan in the order the query returned the rows; if a level holds two rows of one
    // OTP_Number, the first one read wins.
    for (const OtpRate &rate : m_levels[level]) {
        if (rate.otpNumber == otpNumber)
            return rate;
    }
    return std::nullopt;
}

const std::vector<OtpRate> &OtpRateTables::rows(int level) const
{
    // A static empty vector, so an unknown level can still be returned by reference.
    static const std::vector<OtpRate> none;
    return level >= State && level <= City ? m_levels[level] : none;
}

std::vector<OtpRate> OtpRateTables::read(db::Database &db, const QString &sql, const QVariantList &params)
{
    std::vector<OtpRate> rows;
    db::Recordset rs = db.openSnapshot(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        OtpRate rate;
        rate.otpNumber = conv::toLong(rs.value("OTP_Number"));
        rate.otpRate = Currency::fromVariant(rs.value("OTP_Rate"));
        rate.otpOption = conv::toLong(rs.value("OTP_Option"));
        rows.push_back(rate);
    }
    return rows;
}

} // namespace tarvonel
