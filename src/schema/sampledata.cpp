/*
 * Builds a repeatable sample dataset for the host and local databases. One std::mt19937 seeded by
 * the caller drives every choice, so the same seed and date give the same rows. DataBuilder first
 * builds the whole catalogue in memory and then writes the tables step by step. Later steps read
 * the items, customers and invoices kept by earlier ones. All steps draw from the one random
 * sequence, so reordering steps, or adding or skipping a draw, shifts every value after it. Rows
 * go through TableWriter, which builds one parameterised INSERT per table.
 */
#include "schema/sampledata.h"

#include "platform/db/database.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace tarvonel::schema {

using db::Database;

namespace {

// Where the numbers of the history invoices and of the receivables start.
constexpr qint64 FirstHistoryInvoice = 450001;
// Cust_Receivables P_Number values count up from here, one per row written, credit rows included;
// history invoice numbers likewise count up from FirstHistoryInvoice in delivery-date order.
constexpr qint64 FirstReceivable = 70001;

// ---------------------------------------------------------------------------------------
// Small helpers
// ---------------------------------------------------------------------------------------

// Repeatable pseudo-random numbers: the Mersenne twister's output is fixed by the standard, and
// values are derived from it by plain arithmetic (no library distributions, whose results
// differ between standard libraries).
struct Random {
    // The seed fixes the whole sequence: two builders seeded alike produce identical draws in
    // identical order.
    explicit Random(quint32 seed) : gen(seed) {}

    // Inclusive at both ends: range(1, 3) takes gen() % 3, giving 0 to 2, then adds 1, giving 1 to
    // 3. It needs high >= low; when high equals low it always returns low and still consumes one
    // draw.
    int range(int low, int high) { return low + int(gen() % quint32(high - low + 1)); }
    // gen() yields 32-bit values up to 2^32 - 1, so dividing by 2^32 gives a value in [0, 1) that
    // never reaches 1.
    double unit() { return gen() / 4294967296.0; }
    // Half-open like unit(): real(1.20, 1.32) can return 1.20 but never 1.32.
    double real(double low, double high) { return low + (high - low) * unit(); }
    // True with probability p. chance(0) is never true and chance(1) is always true, because
    // unit() stays below 1. Every call consumes a draw, even when p decides nothing.
    bool chance(double p) { return unit() < p; }
    // Picks uniformly by index, so the list must hold at least one element. Each call consumes one
    // draw.
    template <typename T> const T &pick(const QList<T> &list) { return list.at(range(0, int(list.size()) - 1)); }
    // Fisher–Yates from the back: position i swaps with a random index in 0..i. A list of n
    // elements consumes n - 1 draws, and an empty or one-element list consumes none.
    template <typename T> void shuffle(QList<T> &list)
    {
        for (qsizetype i = list.size() - 1; i > 0; --i)
            list.swapItemsAt(i, range(0, int(i)));
    }

    // The only source of randomness in the sample: every helper below reads from it.
    std::mt19937 gen;
};

// Rounds to whole cents with std::round, halves away from zero: 2.4567 becomes 245.67 hundredths,
// rounds to 246 and returns 2.46.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// A shelf price ending in 9 cents.
double shelfPrice(double value)
{
    // Truncates to the dime, then adds 9 cents: 3.47 gives floor(34.7) = 34, so 3.4 + 0.09 = 3.49.
    // The 0.19 floor keeps very cheap units from pricing at 0.09.
    const double p = std::floor(value * 10.0) / 10.0 + 0.09;
    return cents(std::max(p, 0.19));
}

// Check digit of a GS1 code (UPC-A, GTIN-14) over the digits of body.
int gs1CheckDigit(qint64 body)
{
    // Weights the digits from the right: the rightmost digit of body gets 3, the next 1, and so
    // on. For body 123 the sum is 3*3 + 2*1 + 1*3 = 14, giving (10 - 4) % 10 = 6. The outer % 10
    // turns a sum already divisible by ten into 0. Leading zeros add nothing, so a body passed
    // without them gets the same digit.
    int sum = 0;
    bool three = true;
    while (body > 0) {
        sum += int(body % 10) * (three ? 3 : 1);
        body /= 10;
        three = !three;
    }
    return (10 - sum % 10) % 10;
}

qint64 upcFor(int vendor, int product)
{
    // Vendor 101 gives 70000 + 3737 = 73737. The listed vendors 101 to 120 all give five-digit
    // prefixes, 73737 to 74440, which sit after the implicit leading 0 of number system 0.
    const qint64 prefix = 70000 + qint64(vendor) * 37;      // number system 0, maker code
    // Only the last five digits of product are kept, so product codes of 100000 and above wrap
    // onto lower ones.
    const qint64 body = prefix * 100000 + product % 100000; // 11 digits
    return body * 10 + gs1CheckDigit(body);
}

qint64 caseUpcFor(qint64 upc)
{
    // upc / 10 drops the old check digit. Adding 10^12 then puts indicator 1 in front of a padding
    // 0 and the 11-digit UPC body, which makes 13 digits. The check digit is recomputed because
    // the indicator changes the weighted sum.
    const qint64 body = 1000000000000LL + upc / 10; // packaging indicator 1
    return body * 10 + gs1CheckDigit(body);
}

// Inserts rows into one table: the statement is built once from quoted names; every value is
// bound.
struct TableWriter {
    // Each name goes through Database::quoteIdentifier, and one "?" is written per column. For
    // ("Vendor", {a, b}) the statement reads INSERT INTO Vendor (a, b) VALUES (?, ?), with the
    // names quoted.
    TableWriter(Database &db, const QString &table, const QStringList &columns) : db(db)
    {
        QStringList names;
        QStringList marks;
        for (const QString &c : columns) {
            names << Database::quoteIdentifier(c);
            marks << QStringLiteral("?");
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(Database::quoteIdentifier(table), names.join(", "), marks.join(", "));
    }
    // Values bind by position, so each call must pass them in the constructor's column order and
    // count. Each call executes one statement; nothing is batched here.
    void add(const QVariantList &values) { db.execute(sql, values); }

    // Held by reference, so a writer must not outlive the Database it was built on.
    Database &db;
    QString sql;
};

// ---------------------------------------------------------------------------------------
// The catalogue
// ---------------------------------------------------------------------------------------

struct SizeSpec {
    // Copied as the item's Size text, for example "6 OZ".
    const char *size;
    int pack;       // selling units per case
    double costLow; // case cost range
    double costHigh;
    double ounces; // per unit (smokeless and loose tobacco)
    double sticks; // taxable units per case
};

// One product line of the catalogue. Every brand × product × flavor × size combination becomes a
// candidate item: the pipe tobacco line gives 5 × 1 × 8 × 2 = 80 candidates.
struct LineSpec {
    int category;
    int priceClass;
    int vendor;
    QStringList brands;
    QStringList products;
    QStringList flavors; // "" for none
    QList<SizeSpec> sizes;
    int otpClass; // I_Field02: 0 none, 1 cigars, 2 smokeless, 5 loose tobacco, 6 cigarettes
};

// An item as built in memory. writeItem maps it onto one Inventory row, and later steps read it
// again for pricing, history and stock.
struct Item {
    qint64 number = 0;
    QString description;
    QString size;
    QString brand;
    int category = 0;
    int priceClass = 0;
    int vendor = 0;
    int pack = 1;
    int cigPack = 0;
    int cigTotal = 0;
    int otpClass = 0;
    int promoCode = 0;
    double sticks = 0;
    double ounces = 0;
    double cost = 0;
    // Price1 to Price4. In writeHistory, a customer's priceLevelBias minus one, capped at 3,
    // indexes this array.
    std::array<double, 4> prices{};
    // Retail1 to Retail3. Kits leave all three at zero.
    std::array<double, 3> retails{};
    double unitPrice = 0;
    double unitUpcharge = 0;
    double caseCount = 0;
    double caseDiscount = 0;
    double deposit = 0;
    qint64 upc = 0;
    qint64 caseUpc = 0;
    qint64 retailUpc = 0;
    bool taxable = false;
    bool inactive = false;
    QString subclass;
    QString altCode;
    QString message;
};

// A customer as remembered for the later steps; the rest of the Customer row is written straight
// from random draws.
struct Customer {
    qint64 number = 0;
    QString name;
    int salesman = 0;
    int stateCode = 1;
    int countyCode = 0;
    int cityCode = 0;
    // 1 to 4. It selects the list price level in history lines and is the base level of
    // Cust_Pricing rules.
    int priceLevelBias = 1;
    bool inactive = false;
    bool cash = false;
    QString status;
    QList<int> favourites; // indexes into the items
};

// The index is the Sales_Category number. Entry 0 is never written, because the writers loop over
// categories 1 to 12.
const QStringList CategoryNames = {
    "Miscellaneous", "Cigarettes", "Other Tobacco", "Cigars",          "Smokeless Tobacco",   "Candy",
    "Snacks",        "Beverages",  "Grocery",       "Health & Beauty", "General Merchandise", "Automotive",
    "Store Supplies"};

// The index is the Price_Class number, so the empty entry 0 keeps the indexes aligned for classes
// 1 to 40. Classes 1 to 12 are the cigarette brands in CigaretteBrands order, since a brand at
// index b gets class b + 1. The remaining numbers match the priceClass values in catalogueLines.
const QStringList PriceClassNames = {"",
                                     "Ridgeline",
                                     "Harbor Lights",
                                     "Sterling",
                                     "Blue Ridge",
                                     "Regent",
                                     "Summit",
                                     "Kestrel",
                                     "Monarch",
                                     "Carolina Gold",
                                     "Westfield",
                                     "Redwood",
                                     "Old Mill",
                                     "Premium Cigars",
                                     "Cigarillos",
                                     "Little Cigars",
                                     "Blunts & Wraps",
                                     "Moist Snuff",
                                     "Chewing Tobacco",
                                     "Pipe Tobacco",
                                     "Roll Your Own",
                                     "Papers & Tubes",
                                     "Chocolate Candy",
                                     "Non-Chocolate Candy",
                                     "Gum & Mints",
                                     "Chips",
                                     "Nuts & Seeds",
                                     "Cookies & Crackers",
                                     "Meat Snacks",
                                     "Soft Drinks",
                                     "Energy Drinks",
                                     "Water",
                                     "Juice & Tea",
                                     "Coffee & Creamer",
                                     "Grocery",
                                     "Pain Relief",
                                     "Personal Care",
                                     "Lighters",
                                     "Batteries & Electronics",
                                     "Automotive",
                                     "Store Supplies"};

// Numbers 101 to 120. The number is written as Primary_Vendor and also feeds upcFor, so it shapes
// every UPC.
struct VendorSpec {
    int number;
    const char *name;
    const char *phone;
};

const QList<VendorSpec> Vendors = {
    {101, "Ridgeline Tobacco Co.", "8005550101"},  {102, "Sterling & Hayes Tobacco", "8005550102"},
    {103, "Carolina Leaf Company", "8005550103"},  {104, "Black Oak Cigar Co.", "8005550104"},
    {105, "Casa Rivera Imports", "8005550105"},    {106, "Granite Peak Smokeless", "8005550106"},
    {107, "Drummond Pipe & RYO", "8005550107"},    {108, "Zephyr Papers Inc.", "8005550108"},
    {109, "Sweetwater Confections", "8005550109"}, {110, "Sugar Mill Candy Co.", "8005550110"},
    {111, "Golden Crisp Snacks", "8005550111"},    {112, "Harvest Farms Foods", "8005550112"},
    {113, "Trail Boss Meat Snacks", "8005550113"}, {114, "Summit Springs Beverage", "8005550114"},
    {115, "Bolt Beverage Group", "8005550115"},    {116, "Pantry Select Foods", "8005550116"},
    {117, "Relief Plus Health", "8005550117"},     {118, "Brightway Merchandise", "8005550118"},
    {119, "Roadway Auto Supply", "8005550119"},    {120, "Northeast Paper & Packaging", "8005550120"},
};

// Fields run category, price class, vendor, brands, products, flavors, sizes, OTP class. SizeSpec
// fields run size, pack, low and high case cost, ounces, sticks. buildCatalogue walks this list in
// order and draws one cost per candidate, so changing the order or any list's length changes every
// later random value. noFlavor, {""}, makes one pass with an empty flavor, which trimmed() removes
// from the description.
QList<LineSpec> catalogueLines()
{
    const QStringList noFlavor = {""};
    return {
        // Other tobacco
        {2,
         19,
         107,
         {"DRUMMOND", "LARKSPUR", "OLD HARBOR", "GABLE", "NORWOOD"},
         {"PIPE TOB"},
         {"ORIGINAL", "SMOOTH", "MENTHOL", "CHERRY", "VANILLA", "AROMATIC", "FULL FLAVOR", "MILD"},
         {{"6 OZ", 4, 52, 68, 6, 0}, {"16 OZ", 2, 48, 60, 16, 0}},
         5},
        {2,
         20,
         107,
         {"DRUMMOND", "LARKSPUR", "OLD HARBOR", "GABLE", "NORWOOD"},
         {"RYO"},
         {"ORIGINAL", "SMOOTH", "MENTHOL", "GOLD", "SILVER", "TURKISH", "FULL FLAVOR", "MILD"},
         {{"6 OZ", 4, 50, 66, 6, 0}, {"1.5 OZ", 5, 28, 36, 1.5, 0}},
         5},
        {2,
         21,
         108,
         {"ZEPHYR", "BAMBOO LEAF", "SILKWING"},
         {"PAPERS 1 1/4", "PAPERS KING SIZE", "PAPERS SINGLE WIDE", "TUBES KS 200CT", "TUBES 100S 200CT", "CONES 6PK"},
         noFlavor,
         {{"24 CT", 24, 18, 30, 0, 0}},
         0},
        // Cigars
        {3,
         13,
         105,
         {"CASA RIVERA", "EL TORO REAL", "PALOMINO"},
         {"ROBUSTO", "TORO", "CHURCHILL", "CORONA"},
         {"NATURAL", "MADURO"},
         {{"BOX 20", 20, 60, 95, 0, 20}},
         1},
        {3,
         14,
         104,
         {"BLACK OAK", "DUTCH HARBOR", "GOLDEN LEAF", "SWIFT CREEK", "WHITE HERON", "PALOMINO", "EL TORO REAL"},
         {"CIGARILLOS 2/99C", "CIGARILLOS 2PK", "CIGARILLOS 3/2.00", "TIP CIGARILLOS"},
         {"GRAPE", "WINE", "SWEET", "ORIGINAL", "HONEY", "PEACH", "STRAWBERRY", "BLUEBERRY", "VANILLA", "RUSSIAN CREAM",
          "TROPICAL", "GREEN APPLE"},
         {{"15/2", 15, 9, 13, 0, 30}},
         1},
        {3,
         15,
         104,
         {"BLACK OAK", "SWIFT CREEK", "WHITE HERON"},
         {"LITTLE CIGARS 100S", "FILTERED CIGARS"},
         {"ORIGINAL", "MENTHOL", "CHERRY", "VANILLA"},
         {{"CTN", 10, 11, 16, 0, 200}},
         1},
        {3,
         16,
         105,
         {"DUTCH HARBOR", "GOLDEN LEAF", "PALOMINO"},
         {"BLUNTS 2PK", "WRAPS 2PK", "LEAF WRAPS"},
         {"GRAPE", "HONEY", "ORIGINAL", "MANGO", "BANANA", "SWEET", "BERRY"},
         {{"25/2", 25, 14, 19, 0, 50}},
         1},
        // Smokeless
        {4,
         17,
         106,
         {"GRANITE PEAK", "RED FOX", "COOPER CREEK", "HAWKINS", "LONGHORN TRAIL", "TIMBERLINE"},
         {"LONG CUT", "FINE CUT", "POUCHES", "SNUS", "SNUFF", "MINI POUCHES"},
         {"WINTERGREEN", "STRAIGHT", "MINT", "NATURAL", "SPEARMINT", "CLASSIC", "BERRY"},
         {{"5 CAN", 5, 17, 26, 1.2, 5}},
         2},
        {4,
         18,
         106,
         {"HAWKINS", "TIMBERLINE"},
         {"CHEWING TOBACCO"},
         {"ORIGINAL", "WINTERGREEN", "APPLE", "PEACH"},
         {{"3 OZ", 12, 36, 48, 3, 12}, {"7 OZ", 6, 34, 44, 7, 6}},
         2},
        // Candy
        {5,
         22,
         109,
         {"SWEETWATER", "CHOCO DELIGHT", "CRISPY CRUNCH", "HAPPY BEE", "PEAK", "SUGAR MILL", "NOUGAT KING",
          "COCOA RIDGE", "DAIRY BARN", "MOONLIGHT"},
         {"MILK CHOC BAR", "DARK CHOC BAR", "PB CUPS", "CARAMEL BAR", "NOUGAT BAR", "CRISPY BAR"},
         noFlavor,
         {{"1.5 OZ", 36, 19, 26, 0, 0},
          {"KING SIZE", 18, 19, 27, 0, 0},
          {"SHARE PK", 24, 25, 33, 0, 0},
          {"PEG BAG", 12, 22, 30, 0, 0},
          {"FUN SIZE", 12, 28, 38, 0, 0}},
         0},
        {5,
         23,
         110,
         {"SWEETWATER", "FRUIT BURST", "GUMMY GROVE", "HAPPY BEE", "PEAK", "SUGAR MILL", "SOUR PATCHWORK", "RAINBOW",
          "TWISTER", "JOLLY FARM"},
         {"GUMMY BEARS", "SOUR WORMS", "FRUIT CHEWS", "HARD CANDY", "LICORICE TWISTS", "JELLY BEANS"},
         noFlavor,
         {{"2 OZ", 12, 9, 14, 0, 0},
          {"KING SIZE", 18, 16, 23, 0, 0},
          {"PEG BAG", 12, 14, 20, 0, 0},
          {"THEATER BOX", 12, 12, 17, 0, 0},
          {"LAYDOWN", 24, 15, 21, 0, 0}},
         0},
        {5,
         24,
         110,
         {"MINTY FRESH", "CHEW CREW", "ARCTIC", "PEAK", "SUGAR MILL", "BREEZE", "FROSTBITE", "SNAPPY", "CLEAN BITE",
          "POLAR"},
         {"GUM 15 STICK", "MINTS TIN", "SUGAR FREE GUM"},
         noFlavor,
         {{"12 CT", 12, 9, 14, 0, 0},
          {"10 CT", 10, 8, 12, 0, 0},
          {"BOTTLE", 6, 18, 24, 0, 0},
          {"8 CT", 8, 10, 14, 0, 0},
          {"20 CT", 20, 15, 22, 0, 0}},
         0},
        // Snacks
        {6,
         25,
         111,
         {"GOLDEN CRISP", "HARVEST FARMS", "CRUNCHY CO", "TRAIL BOSS", "OLD MILL BAKERY", "SUNNY ACRES"},
         {"POTATO CHIPS", "KETTLE CHIPS", "TORTILLA CHIPS", "CHEESE PUFFS"},
         {"ORIGINAL", "BBQ", "SOUR CRM ONION", "SALT VINEGAR", "JALAPENO", "CHEDDAR", "HOT"},
         {{"1 OZ", 64, 15, 20, 0, 0}, {"2.5 OZ", 8, 9, 12, 0, 0}, {"7 OZ", 6, 14, 19, 0, 0}},
         0},
        {6,
         26,
         112,
         {"HARVEST FARMS", "SUNNY ACRES", "TRAIL BOSS"},
         {"PEANUTS", "SUNFLOWER SEEDS", "TRAIL MIX"},
         {"SALTED", "HONEY ROASTED", "RANCH"},
         {{"1.75 OZ", 12, 7, 11, 0, 0}, {"5.25 OZ", 12, 15, 21, 0, 0}},
         0},
        {6,
         27,
         112,
         {"OLD MILL BAKERY", "HARVEST FARMS", "SUNNY ACRES"},
         {"CHOC CHIP COOKIES", "PB CRACKERS", "CHEESE CRACKERS", "OATMEAL COOKIES"},
         noFlavor,
         {{"SINGLE", 12, 7, 10, 0, 0}, {"8 PK", 12, 14, 19, 0, 0}, {"FAMILY", 6, 13, 17, 0, 0}},
         0},
        {6,
         28,
         113,
         {"TRAIL BOSS", "RANCH HAND", "SMOKEHOUSE"},
         {"BEEF JERKY", "MEAT STICKS", "TERIYAKI JERKY"},
         {"ORIGINAL", "PEPPERED", "HOT", "TERIYAKI"},
         {{"1 OZ", 24, 30, 40, 0, 0}, {"3.25 OZ", 8, 28, 36, 0, 0}},
         0},
        // Beverages
        {7,
         29,
         114,
         {"FIZZ", "SUMMIT", "RIVERTOWN"},
         {"COLA", "DIET COLA", "LEMON LIME", "ORANGE SODA", "ROOT BEER", "GINGER ALE", "CHERRY COLA"},
         noFlavor,
         {{"20 OZ", 24, 21, 27, 0, 0},
          {"12 OZ CAN", 24, 11, 15, 0, 0},
          {"16 OZ CAN", 24, 16, 21, 0, 0},
          {"1 LTR", 12, 12, 16, 0, 0},
          {"2 LTR", 8, 10, 14, 0, 0}},
         0},
        {7,
         30,
         115,
         {"BOLT", "SURGE", "VOLTAGE"},
         {"ENERGY", "SUGAR FREE ENERGY", "ENERGY SHOT"},
         {"ORIGINAL", "TROPICAL", "BERRY", "CITRUS", "MANGO", "WATERMELON"},
         {{"16 OZ", 24, 30, 40, 0, 0}, {"12 OZ", 24, 22, 29, 0, 0}},
         0},
        {7,
         31,
         114,
         {"GLACIER", "SUMMIT SPRINGS", "CLEARBROOK"},
         {"SPRING WATER", "SPARKLING WATER", "ALKALINE WATER"},
         noFlavor,
         {{"16.9 OZ", 24, 5, 8, 0, 0},
          {"20 OZ", 24, 8, 11, 0, 0},
          {"1 LTR", 12, 8, 11, 0, 0},
          {"1 GAL", 6, 6, 9, 0, 0}},
         0},
        {7,
         32,
         114,
         {"ORCHARD FRESH", "SUNRISE", "HILLSIDE"},
         {"ICED TEA", "LEMONADE", "SPORTS DRINK", "JUICE", "COLD BREW"},
         {"ORIGINAL", "PEACH", "RASPBERRY", "DIET"},
         {{"18.5 OZ", 12, 9, 13, 0, 0}, {"32 OZ", 12, 13, 18, 0, 0}},
         0},
        // Grocery
        {8,
         33,
         116,
         {"PANTRY SELECT", "HOMESTYLE", "VALLEY FARMS"},
         {"COFFEE", "DECAF COFFEE", "CREAMER CUPS", "COCOA"},
         {"ORIGINAL", "FRENCH VANILLA", "HAZELNUT"},
         {{"PORTION", 42, 24, 34, 0, 0}, {"12 OZ", 6, 26, 36, 0, 0}},
         0},
        {8,
         34,
         116,
         {"PANTRY SELECT", "HOMESTYLE", "VALLEY FARMS"},
         {"INSTANT NOODLES", "CHICKEN SOUP",  "MAC & CHEESE", "PEANUT BUTTER", "GRAPE JELLY",     "KETCHUP",
          "MUSTARD",         "MAYONNAISE",    "WHITE BREAD",  "CORN FLAKES",   "OATMEAL CUPS",    "TUNA",
          "BAKED BEANS",     "SPAGHETTI",     "PASTA SAUCE",  "WHITE RICE",    "SUGAR",           "SALT",
          "FLOUR",           "VEGETABLE OIL", "PANCAKE MIX",  "SYRUP",         "EVAPORATED MILK", "CHILI",
          "RAVIOLI"},
         noFlavor,
         {{"SMALL", 12, 8, 16, 0, 0}, {"LARGE", 12, 14, 26, 0, 0}},
         0},
        // Health and beauty
        {9,
         35,
         117,
         {"RELIEF PLUS", "CARE AID", "CLEAR DAY"},
         {"PAIN RELIEVER", "IBUPROFEN", "ANTACID", "COLD & FLU", "ALLERGY RELIEF", "SLEEP AID"},
         noFlavor,
         {{"2 CT", 50, 16, 22, 0, 0}, {"6 CT", 12, 14, 19, 0, 0}, {"24 CT", 6, 18, 26, 0, 0}},
         0},
        {9,
         36,
         117,
         {"RELIEF PLUS", "CARE AID", "CLEAR DAY"},
         {"LIP BALM", "HAND SANITIZER", "TOOTHBRUSH", "TOOTHPASTE", "RAZOR 2PK", "DEODORANT", "SHAMPOO", "LOTION",
          "BANDAGES", "TISSUES", "EYE DROPS", "SUNSCREEN"},
         noFlavor,
         {{"TRAVEL", 12, 10, 16, 0, 0}, {"REGULAR", 6, 12, 20, 0, 0}, {"VALUE", 6, 16, 26, 0, 0}},
         0},
        // General merchandise
        {10,
         37,
         118,
         {"FLAMEPRO", "BRIGHTWAY", "SPARKY"},
         {"LIGHTER", "UTILITY LIGHTER", "REFILLABLE LIGHTER"},
         {"ASSORTED", "BLACK", "NEON", "CAMO"},
         {{"50 CT", 50, 22, 34, 0, 0}},
         0},
        {10,
         38,
         118,
         {"BRIGHTWAY", "VOLTMAX", "POWERCELL"},
         {"AA BATTERIES", "AAA BATTERIES", "9V BATTERY", "PHONE CHARGER", "USB CABLE", "EARBUDS", "FLASHLIGHT",
          "AIR FRESHENER"},
         noFlavor,
         {{"CARD", 12, 14, 26, 0, 0}, {"VALUE PK", 6, 16, 28, 0, 0}},
         0},
        // Automotive
        {11,
         39,
         119,
         {"ROADWAY", "TRUCKMASTER"},
         {"MOTOR OIL 5W-30", "MOTOR OIL 10W-30", "WASHER FLUID", "ANTIFREEZE", "FUEL CLEANER", "OCTANE BOOST",
          "TIRE INFLATOR", "BRAKE FLUID", "GAS LINE ANTIFREEZE"},
         noFlavor,
         {{"QT", 12, 28, 44, 0, 0}, {"GAL", 6, 24, 40, 0, 0}},
         0},
        // Store supplies
        {12,
         40,
         120,
         {"NORTHEAST"},
         {"T-SHIRT BAGS", "RECEIPT PAPER", "HOT CUPS 12 OZ", "HOT CUPS 16 OZ", "CUP LIDS", "STRAWS", "NAPKINS",
          "COFFEE STIRRERS", "DELI PAPER", "TRASH LINERS", "NITRILE GLOVES", "FOAM TRAYS", "FOIL SHEETS", "PAPER BAGS",
          "PRICE LABELS"},
         noFlavor,
         {{"CASE", 1, 18, 45, 0, 0}, {"PACK", 1, 6, 15, 0, 0}},
         0},
    };
}

// Brands at indexes 0 to 5 are premium (b < 6). Twelve brands × 16 styles give 192 candidates, and
// CategoryCounts keeps 190 of them.
const QStringList CigaretteBrands = {"RIDGELINE",     "HARBOR LIGHTS", "STERLING", "BLUE RIDGE",
                                     "REGENT",        "SUMMIT",        "KESTREL",  "MONARCH",
                                     "CAROLINA GOLD", "WESTFIELD",     "REDWOOD",  "OLD MILL"};

// A style containing "100" gives size "100S" and a carton cost 0.50 higher; every other style is
// "KS".
const QStringList CigaretteStyles = {"FF KS BOX",        "LT KS BOX",    "MEN KS BOX",    "MEN LT KS BOX",
                                     "FF 100 BOX",       "LT 100 BOX",   "MEN 100 BOX",   "MEN LT 100 BOX",
                                     "ULTRA LT 100 BOX", "FF KS SOFT",   "LT KS SOFT",    "SILVER KS BOX",
                                     "SILVER 100 BOX",   "BLACK KS BOX", "SMOOTH KS BOX", "GOLD 100 BOX"};

// How many items of each sales category the catalogue holds (3 kits come on top).
const std::array<int, 13> CategoryCounts = {0, 190, 170, 380, 220, 700, 480, 360, 220, 150, 70, 30, 27};

// Cigarette prices are fixed margins over cost and draw nothing. Cost 60.00 gives Price1 62.10.
// The pack price is 6.21 + 4.35 = 10.56, and 10.56 × 1.08 = 11.4048, which shelfPrice turns into
// Retail1 11.49.
void priceItem(Item &item, Random &rnd)
{
    if (item.category == 1) {
        item.prices = {cents(item.cost * 1.035), cents(item.cost * 1.03), cents(item.cost * 1.025),
                       cents(item.cost * 1.02)};
        const double perPack = item.prices[0] / item.pack + 4.35; // with the state stamp
        item.retails = {shelfPrice(perPack * 1.08), shelfPrice(perPack * 1.05), shelfPrice(perPack * 1.12)};
        return;
    }
    // Other items draw two values. The first is a markup of 1.20 to 1.32, each level three points
    // lower: markup 1.25 gives multipliers 1.25, 1.22, 1.19 and 1.16. The second marks the unit up
    // by 1.35 to 1.6 for Retail1; Retail2 is 5 % below that and Retail3 8 % above.
    const double markup = rnd.real(1.20, 1.32);
    for (int level = 0; level < 4; ++level)
        item.prices[level] = cents(item.cost * (markup - 0.03 * level));
    const double unit = item.prices[0] / item.pack * rnd.real(1.35, 1.6);
    item.retails = {shelfPrice(unit), shelfPrice(unit * 0.95), shelfPrice(unit * 1.08)};
}

// Builds every candidate per category, shuffles each category and keeps its quota, sorts, then
// numbers and prices in that order. byCategory has 13 slots indexed by category number, and slot 0
// stays empty.
QList<Item> buildCatalogue(Random &rnd)
{
    QList<QList<Item>> byCategory(13);

    // Cigarettes: cartons of ten packs of twenty, one price class per brand.
    for (int b = 0; b < CigaretteBrands.size(); ++b) {
        // One cost draw per brand, so all 16 styles of a brand share the carton cost: 58 to 63 for
        // premium brands, 42 to 49 for discount ones.
        const bool premium = b < 6;
        const double brandCost = premium ? rnd.real(58, 63) : rnd.real(42, 49);
        for (const QString &style : CigaretteStyles) {
            Item item;
            item.brand = CigaretteBrands[b];
            // Cut to 30 characters, the same limit applied to other descriptions.
            item.description = (item.brand + " " + style).left(30);
            const bool hundreds = style.contains("100");
            item.size = hundreds ? "100S" : "KS";
            item.category = 1;
            item.priceClass = b + 1;
            // Four brands per vendor: brands 0 to 3 go to 101, 4 to 7 to 102, and 8 to 11 to 103.
            item.vendor = 101 + b / 4;
            item.pack = 10;
            item.cigPack = 20;
            item.sticks = 200;
            // 1 for premium brands, 2 for discount brands.
            item.cigTotal = premium ? 1 : 2;
            item.otpClass = 6;
            item.cost = cents(brandCost + (hundreds ? 0.50 : 0.0));
            // Cigarettes get a fixed unit upcharge of 10 and a case count of 50. Other items get
            // theirs, partly at random, after priceItem.
            item.unitUpcharge = 10;
            item.caseCount = 50;
            byCategory[1].append(item);
        }
    }

    for (const LineSpec &line : catalogueLines()) {
        for (const QString &brand : line.brands) {
            for (const QString &product : line.products) {
                for (const QString &flavor : line.flavors) {
                    for (const SizeSpec &size : line.sizes) {
                        Item item;
                        item.brand = brand;
                        // An empty flavor leaves a trailing space in the join, and trimmed()
                        // removes it: "ZEPHYR PAPERS 1 1/4 " becomes "ZEPHYR PAPERS 1 1/4".
                        item.description = QStringList{brand, product, flavor}.join(' ').trimmed().left(30);
                        item.size = QString::fromLatin1(size.size);
                        item.category = line.category;
                        item.priceClass = line.priceClass;
                        item.vendor = line.vendor;
                        item.pack = size.pack;
                        item.ounces = size.ounces;
                        item.sticks = size.sticks;
                        item.otpClass = line.otpClass;
                        // The cost is drawn for every candidate, including those the quota later
                        // drops, so the candidate count affects all later draws.
                        item.cost = cents(rnd.real(size.costLow, size.costHigh));
                        byCategory[line.category].append(item);
                    }
                }
            }
        }
    }

    QList<Item> items;
    for (int category = 1; category <= 12; ++category) {
        // Shuffling before the cut picks the kept items at random; a category with fewer
        // candidates than its quota keeps all of them.
        QList<Item> list = byCategory[category];
        rnd.shuffle(list);
        list = list.mid(0, std::min<qsizetype>(CategoryCounts[category], list.size()));
        // Sorting by price class, description and size fixes the order in which numbers, UPCs and
        // Inventory sequences are handed out.
        std::sort(list.begin(), list.end(), [](const Item &a, const Item &b) {
            if (a.priceClass != b.priceClass)
                return a.priceClass < b.priceClass;
            if (a.description != b.description)
                return a.description < b.description;
            return a.size < b.size;
        });
        items += list;
    }

    // Numbers, codes and prices in catalogue order.
    QHash<int, int> productCodes; // per vendor
    // Numbering starts at 10000, so the first category begins at (10 + 1) × 1000 = 11000. A later
    // category change at, say, 11587 jumps to 12000. Each item then adds 1 to 3, so numbers rise
    // strictly and leave small gaps.
    qint64 number = 10000;
    int previousCategory = 0;
    for (Item &item : items) {
        if (item.category != previousCategory) {
            number = (number / 1000 + 1) * 1000; // each category starts on a new thousand
            previousCategory = item.category;
        }
        number += rnd.range(1, 3);
        item.number = number;

        // QHash::operator[] starts each vendor's counter at 0. Each item raises its vendor's
        // counter by 1 to 7, so one vendor's product codes only grow.
        int &code = productCodes[item.vendor];
        item.upc = upcFor(item.vendor, code += rnd.range(1, 7));
        item.caseUpc = caseUpcFor(item.upc);
        // A cigarette carton takes the next code, one past its own, as the pack's retail UPC, from
        // the same counter.
        if (item.category == 1)
            item.retailUpc = upcFor(item.vendor, code += 1); // the pack's own code

        priceItem(item, rnd);
        // These assignments apply to every item except cigarettes. About 60 % of multi-unit items
        // get an upcharge of 15, and 5 % get a unit price 10 % above Price1 per unit. Packs of 12
        // or more count 6 to the case, smaller packs 12. A fifth of the items get a 1 %, 2 % or 3
        // % case discount.
        if (item.category != 1) {
            item.unitUpcharge = item.pack > 1 && rnd.chance(0.6) ? 15 : 0;
            if (item.pack > 1 && rnd.chance(0.05))
                item.unitPrice = cents(item.prices[0] / item.pack * 1.1);
            item.caseCount = item.pack >= 12 ? 6 : 12;
            if (rnd.chance(0.2))
                item.caseDiscount = rnd.pick(QList<double>{0.01, 0.02, 0.03});
        }
        // Beverages carry 5 cents a unit, so a 24-pack gets 1.20. Energy shots and gallon sizes
        // carry no deposit.
        if (item.category == 7 && !item.description.contains("ENERGY SHOT") && !item.size.contains("GAL"))
            item.deposit = cents(0.05 * item.pack);
        // Only category 12, store supplies, is marked taxable.
        item.taxable = item.category == 12;
        item.inactive = rnd.chance(0.01);

        // The prefix is the brand without spaces, cut to three letters. A cigarette gets prefix, a
        // dash and up to eight characters of the style with spaces removed: "RIDGELINE FF KS BOX"
        // gives "RID-FFKSBOX". Other items get prefix plus the number's last four digits 40 % of
        // the time: brand "GOLDEN CRISP" with number 16042 gives "GOL6042".
        const QString prefix = QString(item.brand).remove(' ').left(3);
        if (item.category == 1)
            item.altCode = prefix + "-" + QString(item.description.mid(item.brand.size())).remove(' ').left(8);
        else if (rnd.chance(0.4))
            item.altCode = prefix + QString::number(item.number % 10000);
        if (rnd.chance(0.03))
            item.message = rnd.pick(QStringList{"LIMIT 5 PER STORE", "NEW ITEM", "WHILE SUPPLIES LAST",
                                                "PRICE INCREASE NEXT WEEK", "SHIPS IN DISPLAY"});
    }
    return items;
}

// ---------------------------------------------------------------------------------------
// Places, people and names
// ---------------------------------------------------------------------------------------

struct Town {
    // weight is the town's relative share of customers. countyCode is the 1-based TaxCode in
    // Counties. cityCode is 0 for none, 1 for the TaxRates_City row New York City and 2 for City
    // of Albany.
    const char *city;
    const char *state;
    const char *zip;
    const char *area;
    int countyCode;
    int cityCode;
    int weight;
};

const QList<Town> Towns = {
    {"Albany", "NY", "12203", "518", 1, 2, 14},       {"Troy", "NY", "12180", "518", 2, 0, 10},
    {"Schenectady", "NY", "12305", "518", 3, 0, 10},  {"Saratoga Springs", "NY", "12866", "518", 4, 0, 7},
    {"Cohoes", "NY", "12047", "518", 1, 0, 4},        {"Latham", "NY", "12110", "518", 1, 0, 5},
    {"Clifton Park", "NY", "12065", "518", 4, 0, 5},  {"Glens Falls", "NY", "12801", "518", 5, 0, 5},
    {"Queensbury", "NY", "12804", "518", 5, 0, 4},    {"Amsterdam", "NY", "12010", "518", 6, 0, 5},
    {"Hudson", "NY", "12534", "518", 7, 0, 4},        {"Kingston", "NY", "12401", "845", 8, 0, 6},
    {"Catskill", "NY", "12414", "518", 9, 0, 3},      {"Ballston Spa", "NY", "12020", "518", 4, 0, 3},
    {"Rensselaer", "NY", "12144", "518", 2, 0, 3},    {"East Greenbush", "NY", "12061", "518", 2, 0, 3},
    {"Mechanicville", "NY", "12118", "518", 4, 0, 2}, {"Delmar", "NY", "12054", "518", 1, 0, 2},
    {"Gloversville", "NY", "12078", "518", 10, 0, 3}, {"Johnstown", "NY", "12095", "518", 10, 0, 2},
    {"Bronx", "NY", "10451", "718", 11, 1, 3},        {"Brooklyn", "NY", "11201", "718", 12, 1, 3},
    {"Astoria", "NY", "11102", "718", 13, 1, 2},      {"Bennington", "VT", "05201", "802", 14, 0, 3},
    {"Pittsfield", "MA", "01201", "413", 15, 0, 3},   {"North Adams", "MA", "01247", "413", 15, 0, 2},
};

struct CountyRate {
    const char *name;
    double rate;
};

// Written in this order as TaxCode 1 to 15, the codes Towns refer to: Bronx, county code 11, is
// the eleventh entry.
const QList<CountyRate> Counties = {
    {"Albany County", 0.04},  {"Rensselaer County", 0.04},   {"Schenectady County", 0.04}, {"Saratoga County", 0.03},
    {"Warren County", 0.03},  {"Montgomery County", 0.04},   {"Columbia County", 0.04},    {"Ulster County", 0.04},
    {"Greene County", 0.04},  {"Fulton County", 0.04},       {"Bronx County", 0.045},      {"Kings County", 0.045},
    {"Queens County", 0.045}, {"Bennington County VT", 0.0}, {"Berkshire County MA", 0.0},
};

// Gives the TaxRates TaxCode for a state: NY 1, VT 2, MA 3. Any other state falls back to 1.
int stateCodeOf(const QString &state)
{
    return state == "VT" ? 2 : state == "MA" ? 3 : 1;
}

const QStringList FirstNames = {"John",   "Maria",   "Joseph",  "Linda",  "Anthony", "Susan", "Raj",   "Priya",
                                "Carlos", "Ana",     "Kevin",   "Donna",  "Sal",     "Rosa",  "Ahmed", "Fatima",
                                "Greg",   "Helen",   "Vincent", "Julie",  "Peter",   "Nancy", "Sunil", "Mei",
                                "Brian",  "Theresa", "Luis",    "Carmen", "Paul",    "Diane"};

const QStringList LastNames = {"Russo",      "Patel",    "O'Brien",  "Nguyen", "Kowalski", "DiNapoli", "Shah",
                               "Murphy",     "Garcia",   "Lombardi", "Chen",   "Brennan",  "Singh",    "Novak",
                               "Rivera",     "D'Angelo", "Kelly",    "Haddad", "Marino",   "Schultz",  "Ortiz",
                               "Fitzgerald", "Amin",     "Costa",    "Wojcik", "Santoro"};

const QStringList Streets = {"Main St",        "Central Ave",  "Broadway",  "State St",   "Western Ave", "River St",
                             "Union St",       "Route 9",      "Route 20",  "Lake Ave",   "Maple Ave",   "Elm St",
                             "Church St",      "Canal St",     "Erie Blvd", "Hoosick St", "Madison Ave", "Delaware Ave",
                             "Washington Ave", "Park Ave",     "North St",  "Mill Rd",    "Saratoga Rd", "Troy Rd",
                             "Columbia Tpke",  "Glenwood Blvd"};

const QStringList OwnerNames = {"Joe's",  "Sal's",   "Tony's",  "Mike's",  "Rosie's", "Vinny's", "Pat's",
                                "Ray's",  "Dino's",  "Lou's",   "Ed's",    "Frank's", "Gus's",   "Nick's",
                                "Stan's", "Maria's", "Ann's",   "Bob's",   "Jim's",   "Al's",    "Patel's",
                                "Kim's",  "Sam's",   "Benny's", "Angelo's"};

const QStringList PlaceNames = {"Main Street",  "Lakeside", "Hilltop",       "Riverside",  "Union",
                                "Canal Street", "Route 9",  "Northway",      "Broadway",   "Elm Street",
                                "Parkside",     "Village",  "Harbor",        "Maple Ave",  "Central Ave",
                                "State Street", "Mohawk",   "Hudson Valley", "Adirondack", "Crossroads",
                                "Corner",       "Westside", "Eastside",      "Summit",     "Pine Hill"};

const QStringList StoreKinds = {
    "Gas & Go",  "Deli",         "Market",       "Smoke Shop",  "Corner Store",    "Quick Stop",
    "Mini Mart", "Food Mart",    "Newsstand",    "Convenience", "Tobacco",         "Grocery",
    "Bodega",    "Beverage Ctr", "Travel Plaza", "Fuel Stop",   "Discount Tobacco"};

struct Chain {
    const char *name;
    const char *office;
    int stores;
};

const QList<Chain> Chains = {
    {"Pit Stop Fuel", "Pit Stop Fuel Inc.", 12},
    {"QuickFill Express", "QuickFill Holdings LLC", 8},
    {"Valley Fuel Mart", "Valley Petroleum Co.", 6},
};

const QStringList SalespersonNames = {"Tom Reilly",   "Maria Santos",  "Dave Kowalski", "Linda Chen",
                                      "Frank DeLuca", "Angela Brooks", "Mike O'Connor", "Steve Novak",
                                      "Karen Walsh",  "Jim Petrakis",  "Rob Hartley",   "Sue Morrison"};

// The last part is padded to four digits, so a draw of 100 gives "518-555-0100".
QString phoneNumber(Random &rnd, const char *area)
{
    return QStringLiteral("%1-555-%2").arg(QLatin1String(area)).arg(rnd.range(100, 9999), 4, 10, QLatin1Char('0'));
}

// Cut to 25 characters.
QString personName(Random &rnd)
{
    return (rnd.pick(FirstNames) + " " + rnd.pick(LastNames)).left(25);
}

// ---------------------------------------------------------------------------------------
// The data of the host and local databases
// ---------------------------------------------------------------------------------------

struct Invoice {
    // The customer is an index into m_customers, not the customer number. total is the sum of the
    // rounded line amounts, so credit lines lower it.
    qint64 number = 0;
    int customer = 0; // index
    QDate date;
    double total = 0;
};

// Writes the sample's rows into one database, table by table, from one random sequence.
class DataBuilder {
public:
    // Only the Database reference is kept, not a copy, so it must outlive the builder.
    DataBuilder(Database &db, const QDate &today, quint32 seed) : m_db(db), m_today(today), m_rnd(seed) {}

    // The order matters. writeKits appends the kits to m_items after the regular items are
    // written, so every later step sees them. writeCustomers fills the favourites that pricing and
    // history use. writeHistory fills m_invoices and the category sales that writeReceivables and
    // Cust_Sales_History need.
    void build()
    {
        m_items = buildCatalogue(m_rnd);
        writeMasterTables();
        writeCatalogue();
        writeKits();
        writeItemExtras();
        writeCustomers();
        writeCustomerPricing();
        writeHistory();
        writeReceivables();
        writeTaxRates();
        writeHostTables();
    }

private:
    void writeMasterTables();
    void writeCatalogue();
    void writeKits();
    void writeItemExtras();
    void writeCustomers();
    void writeCustomerPricing();
    void writeHistory();
    void writeReceivables();
    void writeTaxRates();
    void writeHostTables();

    void writeItem(TableWriter &writer, const Item &item, int sequence);
    // Dates are always relative to m_today, so one seed with another date shifts every date but
    // draws the same values.
    QDate daysAgo(int days) const { return m_today.addDays(-days); }

    Database &m_db;
    QDate m_today;
    Random m_rnd;
    QList<Item> m_items;
    QList<Customer> m_customers;
    QList<Invoice> m_invoices;
    // Categories stay below 16, so keys do not collide: customer 3, category 5 gives key 53.
    QHash<qint64, double> m_customerCategorySales; // (customer index * 16 + category) -> sales of 90 days
};

// Writes the lookup tables that every other table refers to: one distributor row, one settings
// row, salespeople 1 to 12, commissions, categories, price classes, vendors, terms and delivery
// charges.
void DataBuilder::writeMasterTables()
{
    TableWriter distributor(m_db, "Distributor",
                            {"D_Name", "D_Addr1", "D_Addr2", "D_City", "D_State", "D_Zip", "D_Phone", "D_Logo"});
    distributor.add({"Harborview Tobacco & Candy Co.", "1250 Industrial Park Road", "P.O. Box 4410", "Albany", "NY",
                     "12205", "5185550100", "logo.png"});

    TableWriter settings(m_db, "Settings",
                         {"Pricing_Option",
                          "Invoice_Copies",
                          "Bundle_Flag",
                          "Cascade_Pricing",
                          "Flag01",
                          "Flag02",
                          "Flag03",
                          "Flag04",
                          "Flag05",
                          "Number01",
                          "Number02",
                          "Text01",
                          "Text02",
                          "Text03",
                          "Text04",
                          "Text05",
                          "Text06",
                          "taxFreeGoods_State",
                          "taxFreeGoods_County",
                          "taxFreeGoods_City"});
    // Flag05: scanned and typed codes are looked up whole (the sample's UPCs carry all 11 digits).
    settings.add({"STD", 2, false, true, true, false, false, false, true, 0, 3, "11", "", "", "", "", "", 0, 0, false});

    TableWriter salesman(m_db, "Salesman", {"S_Number", "S_Desc"});
    for (int s = 1; s <= SalespersonNames.size(); ++s)
        salesman.add({s, SalespersonNames[s - 1]});

    // Commission is a share of the profit of each category.
    TableWriter commission(m_db, "Salesman_Sales_History",
                           {"s_number", "sales_category", "commision_rate", "Sales_MTD", "Sales_YTD"});
    // Each salesperson gets one row for each category 0 to 12, 13 rows, so 12 salespeople give
    // 156. Category 0 skips the MTD draw and has 0 sales, but the YTD multiplier is still drawn.
    for (int s = 1; s <= SalespersonNames.size(); ++s) {
        for (int category = 0; category <= 12; ++category) {
            // Cigarettes earn 10 %. Categories 0 and 2 to 4 earn 20 %, and the rest 25 %.
            const double rate = category == 1 ? 0.10 : category <= 4 ? 0.20 : 0.25;
            const double mtd = category == 0 ? 0.0 : cents(m_rnd.real(500, 25000));
            commission.add({s, category, rate, mtd, cents(mtd * m_rnd.real(4, 9))});
        }
    }

    TableWriter categories(m_db, "Sales_Categories", {"Sales_Category", "Category_Desc", "category_taxrate"});
    for (int category = 1; category <= 12; ++category)
        categories.add({category, CategoryNames[category], 0.0});

    TableWriter classes(m_db, "Price_Classes", {"Price_Class", "Class_Desc"});
    // Starts at 1 so the empty entry 0 is never written; 40 classes result.
    for (int c = 1; c < PriceClassNames.size(); ++c)
        classes.add({c, PriceClassNames[c]});

    TableWriter vendors(m_db, "Vendor", {"Primary_Vendor", "V_Description", "V_Phone"});
    for (const VendorSpec &v : Vendors)
        vendors.add({v.number, QString::fromLatin1(v.name), QString::fromLatin1(v.phone)});

    TableWriter terms(m_db, "Invoice_Terms", {"Terms_Code", "Terms_Desc", "Days_Til_Due"});
    terms.add({"COD", "Cash on Delivery", 0});
    terms.add({"NET7", "Net 7 Days", 7});
    terms.add({"NET14", "Net 14 Days", 14});
    terms.add({"NET30", "Net 30 Days", 30});

    TableWriter delivery(m_db, "Delivery_Charge", {"Charge_Code", "Charge_Desc", "Minimum_Order", "Charge_Amount"});
    delivery.add({1, "Small Order Charge", 150.0, 10.0});
    delivery.add({2, "Special Delivery", 0.0, 25.0});
}

// The values must stay in InventoryColumns order, 46 of them; moving one without the other shifts
// every later column. The call draws one stock figure per item, and a second only when the pack
// holds more than one unit.
void DataBuilder::writeItem(TableWriter &writer, const Item &item, int sequence)
{
    // A null QVariant makes an empty alt code or item message a null column.
    const QVariant noText;
    writer.add({item.number,
                item.description,
                item.size,
                item.pack,
                double(item.upc),
                double(item.caseUpc),
                double(item.retailUpc),
                item.altCode.isEmpty() ? noText : QVariant(item.altCode),
                item.message.isEmpty() ? noText : QVariant(item.message),
                item.category,
                item.priceClass,
                item.subclass,
                QStringLiteral("A%1").arg(item.category * 3 + item.priceClass % 3, 2, 10, QLatin1Char('0')),
                sequence,
                false,
                item.inactive,
                item.taxable,
                item.cost,
                cents(item.cost * 0.97),
                item.prices[0],
                item.prices[1],
                item.prices[2],
                item.prices[3],
                item.retails[0],
                item.retails[1],
                item.retails[2],
                item.unitPrice,
                item.unitUpcharge,
                item.caseCount,
                item.caseDiscount,
                item.deposit,
                item.promoCode,
                item.cigPack,
                item.sticks,
                item.cigTotal,
                0,
                item.otpClass,
                item.ounces,
                double(m_rnd.range(0, 120)),
                double(item.pack > 1 ? m_rnd.range(0, item.pack - 1) : 0),
                noText,
                item.vendor,
                0,
                QStringLiteral("V%1-%2").arg(item.vendor).arg(item.number % 100000, 5, 10, QLatin1Char('0')),
                item.otpClass,
                item.category == 1 ? QVariant(QStringLiteral("01-01")) : noText});
}

// Column order of every Inventory row; writeItem's value list follows it one for one.
const QStringList InventoryColumns = {"Item_Number",
                                      "Description",
                                      "Size",
                                      "Pack",
                                      "upc_number",
                                      "caseUPC",
                                      "retailUPC",
                                      "AltDesc",
                                      "Item_Message",
                                      "Sales_Category",
                                      "Price_Class",
                                      "Price_Subclass",
                                      "Section",
                                      "Sequence",
                                      "HeadingFlag",
                                      "i_inactive",
                                      "Taxable",
                                      "BaseCost",
                                      "NetCost",
                                      "Price1",
                                      "Price2",
                                      "Price3",
                                      "Price4",
                                      "Retail1",
                                      "Retail2",
                                      "Retail3",
                                      "Unit_Price",
                                      "Unit_Upcharge",
                                      "CaseCount",
                                      "CaseDiscount_Pct",
                                      "DepositAmount",
                                      "Cig_Promo_Code",
                                      "Cig_Pack",
                                      "Cig_Sticks",
                                      "Cig_Total",
                                      "I_Field01",
                                      "I_Field02",
                                      "UnitOunces",
                                      "inventory_onhand",
                                      "inventory_UnitsOnHand",
                                      "Reorder_Level",
                                      "primary_vendor",
                                      "vendor_itemnumber",
                                      "vendor_itemnumberalpha",
                                      "OT_Number",
                                      "NACS_ID"};

// Adds subclasses and promotions before writing, because writeItem reads both. Then writes the
// items with Sequence 10, 20, 30 and so on, and the five subclass programs.
void DataBuilder::writeCatalogue()
{
    // Subclass discounts for some candy, snack and energy items; promotions on some others.
    const QList<QPair<int, QString>> subclassOf = {
        {22, "CHOC1"}, {24, "GUM1"}, {25, "CHIP1"}, {30, "NRG1"}, {20, "RYO1"}};
    for (Item &item : m_items) {
        // The price class is tested first, so the 50 % chance is drawn only for items of a listed
        // class.
        for (const auto &s : subclassOf)
            if (item.priceClass == s.first && m_rnd.chance(0.5))
                item.subclass = s.second;
        // About 4 % of cigarettes, cigars and candy get promo code 2; writeItemExtras gives those
        // a promotion text and writeHistory flags their lines.
        if ((item.category == 1 || item.category == 3 || item.category == 5) && m_rnd.chance(0.04))
            item.promoCode = 2;
    }

    TableWriter writer(m_db, "Inventory", InventoryColumns);
    int sequence = 0;
    for (const Item &item : m_items)
        writeItem(writer, item, sequence += 10);

    TableWriter subclass(m_db, "Inventory_Subclass",
                         {"Price_Subclass", "Cutoff_Date", "UnlimitedFlag", "Subclass_description", "Discount01",
                          "Discount02", "Discount03", "Discount04", "Discount05", "Discount06", "Discount07",
                          "Discount08", "Discount09", "Discount00", "Off_price", "Apply_to_promo"});
    // Cutoff dates lie relative to today: CHIP1 ended five days ago, while the others run 30 to 60
    // days ahead or to year end. Only NRG1 is unlimited and applies to promotion items.
    subclass.add({"CHOC1", m_today.addDays(45), false, "Chocolate Counter Program", 0.25, 0.50, 0.75, 1.00, 1.25, 1.50,
                  1.75, 2.00, 2.25, 0.0, 0.0, false});
    subclass.add({"GUM1", m_today.addDays(30), false, "Gum & Mint Checkout Program", 0.10, 0.20, 0.30, 0.40, 0.50, 0.60,
                  0.70, 0.80, 0.90, 0.0, 0.0, false});
    subclass.add({"CHIP1", m_today.addDays(-5), false, "Salty Snack Spring Promo", 0.30, 0.45, 0.60, 0.75, 0.90, 1.05,
                  1.20, 1.35, 1.50, 0.0, 0.0, false});
    subclass.add({"NRG1", QDate(m_today.year(), 12, 31), true, "Energy Drink Cooler Allowance", 0.50, 1.00, 1.50, 2.00,
                  2.50, 3.00, 3.50, 4.00, 4.50, 0.0, 0.0, true});
    subclass.add({"RYO1", m_today.addDays(60), false, "Roll Your Own Display Program", 0.40, 0.80, 1.20, 1.60, 2.00,
                  2.40, 2.80, 3.20, 3.60, 0.0, 0.0, false});
}

// Builds three kits numbered 99001 to 99003. Each kit's class must hold at least one active item,
// because the first shuffled candidate supplies the vendor and OTP class. A class with fewer
// candidates than components gives a kit with fewer components.
void DataBuilder::writeKits()
{
    // A kit is sold as one item and priced from its components: each component's quantity is
    // in the component's own selling units. The cigarillo kit's last component is the display
    // rack, shipped free and left out of the price.
    struct KitSpec {
        const char *description;
        int category;
        int priceClass;
        int components;
        double quantity;
        bool freeDisplay;
    };
    const QList<KitSpec> kits = {
        {"CANDY COUNTER DISPLAY KIT", 5, 22, 4, 2, false},
        {"ENERGY DRINK COOLER KIT", 7, 30, 3, 1, false},
        {"CIGARILLO DISPLAY KIT", 3, 14, 5, 4, true},
    };
    TableWriter items(m_db, "Inventory", InventoryColumns);
    TableWriter components(
        m_db, "Inventory_Components",
        {"Item_Number", "Component_Number", "Quantity", "Use_In_Pricing", "apply_subclass_discount"});
    qint64 kitNumber = 99001;
    for (const KitSpec &kit : kits) {
        QList<int> candidates;
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items[i].priceClass == kit.priceClass && !m_items[i].inactive)
                candidates << i;
        m_rnd.shuffle(candidates);

        Item item;
        item.number = kitNumber++;
        item.description = QString::fromLatin1(kit.description);
        item.size = "KIT";
        item.brand = "KIT";
        item.category = kit.category;
        item.priceClass = kit.priceClass;
        item.vendor = m_items[candidates.first()].vendor;
        item.otpClass = m_items[candidates.first()].otpClass;
        // Promo code 3 marks a kit; later steps skip such items for specials, quantity breaks,
        // favourites and truck stock.
        item.promoCode = 3;
        double cost = 0;
        double price = 0;
        for (int c = 0; c < kit.components && c < candidates.size(); ++c) {
            const Item &component = m_items[candidates[c]];
            // Only with a free display is the component at index components - 1 unpriced: the
            // cigarillo kit's fifth component is written with quantity 1 and adds nothing to cost,
            // price or sticks.
            const bool priced = !(kit.freeDisplay && c == kit.components - 1);
            const double quantity = priced ? kit.quantity : 1.0;
            components.add({item.number, component.number, quantity, priced, false});
            // The pack sums quantity × component pack, on top of Item's default pack of 1, which
            // the subtraction after the loop removes. Four candy components at quantity 2 with
            // packs 36, 18, 24 and 12 give 1 + 72 + 36 + 48 + 24 = 181, then 180.
            item.pack += int(quantity * component.pack);
            if (priced) {
                cost += component.cost * quantity;
                price += component.prices[0] * quantity;
                item.sticks += component.sticks * quantity;
            }
        }
        item.pack -= 1;
        item.cost = cents(cost);
        // Price1 is the components' Price1 total, and each further level is 2 % lower. The kit has
        // no retail prices.
        item.prices = {cents(price), cents(price * 0.98), cents(price * 0.96), cents(price * 0.94)};
        item.retails = {0, 0, 0};
        // The product code is 90000 plus the last three digits of the number, so kit 99001 gets
        // product code 90001.
        item.upc = upcFor(item.vendor, 90000 + int(item.number % 1000));
        item.caseUpc = caseUpcFor(item.upc);
        // The kit's own number serves as its Sequence, which places it after every regular item's.
        writeItem(items, item, int(item.number));
        m_items.append(item);
    }
}

// Writes the per-item side tables: expanded price levels, promotions, quantity breaks, specials,
// cross references and input screens, all over m_items including the kits.
void DataBuilder::writeItemExtras()
{
    TableWriter expand(m_db, "Inventory_ExpandPrice",
                       {"Item_Number", "Price10", "Price11", "Price12", "Price13", "Price14", "Price15", "Price16",
                        "Price17", "Price18", "Price19"});
    for (const Item &item : m_items) {
        // Every cigarette gets expanded levels; for other items a 30 % chance decides. The &&
        // stops before the draw for cigarettes, so they consume nothing here.
        if (item.category != 1 && !m_rnd.chance(0.3))
            continue;
        QVariantList row{item.number};
        // 4 to 10 levels are filled, and the rest are null. Level k lies (k + 1) × 0.5 % under
        // Price4, so Price4 100.00 gives 99.50, 99.00 and so on, down to 95.00 at the tenth.
        const int levels = m_rnd.range(4, 10);
        for (int level = 0; level < 10; ++level) {
            if (level < levels)
                row << cents(item.prices[3] * (1.0 - 0.005 * (level + 1)));
            else
                row << QVariant();
        }
        expand.add(row);
    }

    TableWriter promotion(m_db, "Inventory_Promotion", {"Item_Number", "Promotion"});
    TableWriter openPromo(m_db, "Inventory_OpenPromo", {"Item_Number", "Promo_Category", "OpenPromotion"});
    int openPromos = 0;
    for (const Item &item : m_items) {
        if (item.promoCode != 2)
            continue;
        // Cigarettes get a two-carton offer running 30 days and other items a buy-12 offer running
        // 21 days. The end date prints as MM/dd.
        const QString text =
            item.category == 1 ? QStringLiteral("$1.00 OFF 2 CTNS THRU %1").arg(m_today.addDays(30).toString("MM/dd"))
                               : QStringLiteral("BUY 12 GET 1 FREE THRU %1").arg(m_today.addDays(21).toString("MM/dd"));
        promotion.add({item.number, text});
        // The post-increment lets exactly the first 20 promoted items through to
        // Inventory_OpenPromo.
        if (openPromos++ < 20)
            openPromo.add({item.number, item.category, "MANUFACTURER BUYDOWN"});
    }

    // Quantity breaks on fast sellers, largest break first when read.
    TableWriter breaks(m_db, "Inventory_QtyDiscounts", {"Item_Number", "BreakQty", "BreakDiscount"});
    int withBreaks = 0;
    for (const Item &item : m_items) {
        // Only categories 5 to 7, never kits, at most 120 items. The chance is drawn before the
        // cap is tested, so draws go on for eligible items after the cap is reached.
        if (item.category < 5 || item.category > 7 || item.promoCode == 3 || !m_rnd.chance(0.08) || withBreaks >= 120)
            continue;
        ++withBreaks;
        breaks.add({item.number, 5.0, 0.02});
        breaks.add({item.number, 10.0, 0.03});
        // Every item with breaks gets the 5 and 10 unit breaks; half of them also get a 25 unit
        // break at 5 %.
        if (m_rnd.chance(0.5))
            breaks.add({item.number, 25.0, 0.05});
    }

    // Specials around today: most running, some ended, some yet to come; a few with deal sheets.
    TableWriter specials(m_db, "Inventory_Specials",
                         {"Item_Number", "Start_Date", "End_Date", "Units_Limit", "Unlimited", "Special_Message",
                          "Subtract_From_List", "Price", "ImageName"});
    // Active non-kit items in random order. The first 90 get specials, and the same list feeds the
    // cross references below.
    QList<int> candidates;
    for (int i = 0; i < m_items.size(); ++i)
        if (!m_items[i].inactive && m_items[i].promoCode != 3)
            candidates << i;
    m_rnd.shuffle(candidates);
    for (int n = 0; n < 90 && n < candidates.size(); ++n) {
        const Item &item = m_items[candidates[n]];
        // Of every ten specials, seven run now, two have ended and one is yet to come. A running
        // one started 1 to 14 days ago and ends 7 to 40 days ahead. An ended one started 40 to 60
        // days ago and ended 5 to 30 days ago. The coming one starts in 3 to 10 days and lasts 30.
        const int phase = n % 10; // 0..6 running, 7..8 ended, 9 to come
        const QDate start = phase <= 6   ? daysAgo(m_rnd.range(1, 14))
                            : phase <= 8 ? daysAgo(m_rnd.range(40, 60))
                                         : m_today.addDays(m_rnd.range(3, 10));
        const QDate end = phase <= 6   ? m_today.addDays(m_rnd.range(7, 40))
                          : phase <= 8 ? daysAgo(m_rnd.range(5, 30))
                                       : start.addDays(30);
        // An unlimited special gets Units_Limit 0. Any other gets 2 to 20 dozen, 24 to 240 units.
        const bool unlimited = m_rnd.chance(0.5);
        // Cigarettes always take 1.00 off, and the chance is drawn only for other items. An
        // amount-off special of another item takes 10 % of Price1 off. Otherwise the special is a
        // fixed price of 90 % of Price1. The Price column holds whichever amount applies, and
        // Subtract_From_List tells which.
        const bool amountOff = item.category == 1 || m_rnd.chance(0.3);
        const double off = item.category == 1 ? 1.00 : cents(item.prices[0] * 0.10);
        QString message = amountOff ? QStringLiteral("SAVE $%1 PER CASE").arg(off, 0, 'f', 2)
                                    : QStringLiteral("SPECIAL PRICE $%1").arg(cents(item.prices[0] * 0.9), 0, 'f', 2);
        // Specials 4, 19, 34, 49, 64 and 79 get this text in place of the computed message.
        if (n % 15 == 4)
            message = "+LIMITED TIME - ASK BUYER";
        // Only the first three specials get images, deals/deal1.png to deal3.png.
        const QVariant image = n < 3 ? QVariant(QStringLiteral("deals/deal%1.png").arg(n + 1)) : QVariant();
        specials.add({item.number, start, end, unlimited ? 0.0 : double(m_rnd.range(2, 20) * 12), unlimited, message,
                      amountOff, amountOff ? off : cents(item.prices[0] * 0.9), image});
    }

    TableWriter xref(m_db, "Inventory_xRef", {"Item_Number", "XRef_Code", "XRef_Desc"});
    // Writes 200 cross references, stepping through the shuffled candidates seven at a time. The
    // code is "X" plus the item number × 3 plus n: item 11002 at n = 0 gives "X33006", so two rows
    // of one item still get different codes.
    for (int n = 0; n < 200; ++n) {
        const Item &item = m_items[candidates[(n * 7) % candidates.size()]];
        xref.add({item.number, QStringLiteral("X%1").arg(item.number * 3 + n), item.description});
    }

    // Input screens: forty lines each from one price class range.
    struct ScreenSpec {
        const char *name;
        int classLow;
        int classHigh;
    };
    const QList<ScreenSpec> screens = {{"Premium Cigarettes", 1, 6}, {"Discount Cigarettes", 7, 12},
                                       {"Cigarillos", 14, 16},       {"Smokeless", 17, 18},
                                       {"Candy Bars", 22, 22},       {"Chips & Snacks", 25, 28},
                                       {"Energy Drinks", 30, 30},    {"Store Supplies", 40, 40}};
    TableWriter screenLines(m_db, "InputScreens", {"Screen_Number", "Line_Number", "Item_Number"});
    TableWriter screenDesc(m_db, "InputScreenDesc", {"Screen_Number", "Screen_Desc"});
    // Screens are numbered from 1. Each takes up to 40 active items of its class range in
    // catalogue order, with line numbers 0 to 39. A range with fewer items gives a shorter screen.
    for (int s = 0; s < screens.size(); ++s) {
        screenDesc.add({s + 1, QString::fromLatin1(screens[s].name)});
        int line = 0;
        for (const Item &item : m_items) {
            if (line >= 40)
                break;
            if (item.priceClass >= screens[s].classLow && item.priceClass <= screens[s].classHigh && !item.inactive)
                screenLines.add({s + 1, line++, item.number});
        }
    }
}

// Writes 400 customers with their ship-to rows, and remembers each one's tax codes, salesperson,
// price bias and favourite items for the later steps.
void DataBuilder::writeCustomers()
{
    // Each town index appears weight times, so picking from the list chooses a town in proportion
    // to its weight: with weights summing to 116, Albany comes up 14 times in 116.
    QList<int> townWeights;
    for (int t = 0; t < Towns.size(); ++t)
        for (int w = 0; w < Towns[t].weight; ++w)
            townWeights << t;

    QSet<QString> usedNames;
    // Duplicates are compared ignoring case and renamed with " #2", " #3" and so on. The name is
    // cut to 26 characters before the suffix, so the result stays within 30. A second "Sal's Deli"
    // becomes "Sal's Deli #2".
    auto uniqueName = [&](QString name) {
        name = name.left(30);
        for (int n = 2; usedNames.contains(name.toLower()); ++n)
            name = QStringLiteral("%1 #%2").arg(name.left(26)).arg(n);
        usedNames.insert(name.toLower());
        return name;
    };

    TableWriter writer(m_db, "Customer",
                       {"C_Number",
                        "C_Name",
                        "C_CoName",
                        "C_Address",
                        "C_City",
                        "C_State",
                        "C_Zip",
                        "C_Phone",
                        "C_Fax",
                        "C_SalesTaxNumber",
                        "C_CigtLicenseNumber",
                        "Credit_Limit",
                        "C_Memo",
                        "C_Salesman",
                        "C_Truck",
                        "C_Stop",
                        "C_SalesTaxCode",
                        "C_Field01",
                        "C_Field02",
                        "C_Field03",
                        "C_Field04",
                        "C_Field05",
                        "C_Terms",
                        "C_DaysTilDue",
                        "C_Class",
                        "C_Status",
                        "C_StatementCode",
                        "C_StatementAccount",
                        "C_ClassOfTrade",
                        "C_PricingAccount",
                        "C_InvoiceFormat",
                        "C_AuthorizedOnly",
                        "C_CaseDiscount",
                        "C_Inactive",
                        "C_Password",
                        "C_StoreID",
                        "c_retailcode"});
    TableWriter shipTo(m_db, "Cust_ShipTo",
                       {"C_Number", "C_Name", "C_CoName", "C_Address", "C_City", "C_State", "C_Zip"});

    const QStringList memos = {"Deliver before 10 AM",   "Use back door - ring bell",
                               "Closed Sundays",         "Owner pays by check only",
                               "Call ahead: 30 minutes", "Keep cigarettes in locked cabinet"};
    // Index 0, COD, is only for cash customers; the others draw among the three net terms.
    const QList<QPair<QString, int>> terms = {{"COD", 0}, {"NET 7", 7}, {"NET 14", 14}, {"NET 30", 30}};
    // Counts stops per salesperson, so each salesperson's route numbers run 1, 2, 3 in customer
    // order.
    QHash<int, int> stops;

    // Chain stores first get their numbers with the others; their head store is the first.
    QList<int> chainOf(400, -1);
    QList<int> chainStore(400, 0);
    {
        // Chain stores take every ninth customer index from 15, across all three chains: the first
        // chain's 12 stores sit at 15 to 114, the second's 8 at 123 to 186, and the third's 6 at
        // 195 to 240. Store 1 of each chain has the lowest index, so it is written first and sets
        // chainHead before its sister stores read it.
        int slot = 15;
        for (int c = 0; c < Chains.size(); ++c)
            for (int s = 1; s <= Chains[c].stores; ++s, slot += 9) {
                chainOf[slot] = c;
                chainStore[slot] = s;
            }
    }
    QList<qint64> chainHead(Chains.size(), 0);

    for (int i = 0; i < 400; ++i) {
        Customer customer;
        // Each index owns a block of ten numbers, so numbers are unique and rise with the index:
        // index 37 gets 10370 to 10379.
        customer.number = 10000 + i * 10 + m_rnd.range(0, 9);
        const Town &town = Towns[m_rnd.pick(townWeights)];
        customer.stateCode = stateCodeOf(QString::fromLatin1(town.state));
        customer.countyCode = town.countyCode;
        customer.cityCode = town.cityCode;
        // 60 % of customers go to SampleSalespersonNumber and the rest to a random salesperson 1
        // to 12.
        customer.salesman = m_rnd.chance(0.6) ? SampleSalespersonNumber : m_rnd.range(1, 12);
        customer.inactive = m_rnd.chance(0.03);
        customer.cash = m_rnd.chance(0.1);

        const int chain = chainOf[i];
        QString name;
        if (chain >= 0)
            name = QStringLiteral("%1 #%2").arg(QString::fromLatin1(Chains[chain].name)).arg(chainStore[i]);
        else if (i == 0)
            name = "Joe's Gas & Go";
        else if (m_rnd.chance(0.45))
            name = m_rnd.pick(OwnerNames) + " " + m_rnd.pick(StoreKinds);
        else
            name = m_rnd.pick(PlaceNames) + " " + m_rnd.pick(StoreKinds);
        customer.name = uniqueName(name);
        if (chain >= 0 && chainStore[i] == 1)
            chainHead[chain] = customer.number;
        // Chain stores, the head store included, carry the head store's number as statement and
        // pricing account; independent stores carry 0.
        const qint64 account = chain >= 0 ? chainHead[chain] : 0;

        const double statusRoll = m_rnd.unit();
        // About 3 % get "TAX", 5 % "ZOB" and 3 % "+"; the rest get an empty status.
        customer.status = statusRoll < 0.03 ? "TAX" : statusRoll < 0.08 ? "ZOB" : statusRoll < 0.11 ? "+" : "";
        customer.priceLevelBias = m_rnd.range(1, 4);

        const QPair<QString, int> term = customer.cash ? terms[0] : terms[m_rnd.range(1, int(terms.size()) - 1)];
        // The truck code is "RT" and the salesperson number in two digits: salesperson 3 gives
        // "RT03".
        const QString truck = QStringLiteral("RT%1").arg(customer.salesman, 2, 10, QLatin1Char('0'));
        const int stop = ++stops[customer.salesman];
        const QString address = QStringLiteral("%1 %2").arg(m_rnd.range(1, 2999)).arg(m_rnd.pick(Streets)).left(25);
        const QString phone = phoneNumber(m_rnd, town.area);

        // Elements of a braced list are evaluated left to right, so the draws inside this list
        // happen in column order; reordering values changes the draws as well as the columns.
        // Values must match the writer's 37 columns one for one.
        writer.add(
            {customer.number,
             customer.name,
             m_rnd.chance(0.7) ? QVariant(personName(m_rnd)) : QVariant(),
             address,
             QString::fromLatin1(town.city),
             QString::fromLatin1(town.state),
             QString::fromLatin1(town.zip),
             phone,
             m_rnd.chance(0.3) ? QVariant(phoneNumber(m_rnd, town.area)) : QVariant(),
             QStringLiteral("%1-%2").arg(m_rnd.range(10, 99)).arg(m_rnd.range(1000000, 9999999)),
             QStringLiteral("CL%1").arg(m_rnd.range(100000, 999999)),
             double(m_rnd.range(3, 20) * 500),
             m_rnd.chance(0.15) ? QVariant(m_rnd.pick(memos)) : QVariant(),
             customer.salesman,
             truck,
             stop,
             customer.stateCode,
             customer.countyCode,
             customer.cityCode,
             "",
             customer.cash,
             m_rnd.chance(0.2),
             term.first,
             term.second,
             m_rnd.chance(0.15) ? m_rnd.range(1, 3) : 0,
             customer.status,
             "01",
             account,
             m_rnd.pick(QStringList{"011", "012", "020", "030", "FS", "S", "V"}),
             account,
             m_rnd.chance(0.1) ? m_rnd.range(1, 2) : 0,
             i % 97 == 50,
             m_rnd.chance(0.3),
             customer.inactive,
             chain >= 0 ? QVariant(QStringLiteral("ST%1").arg(chainStore[i], 3, 10, QLatin1Char('0'))) : QVariant(),
             chain >= 0 ? QVariant(QStringLiteral("%1").arg(chainStore[i], 3, 10, QLatin1Char('0'))) : QVariant(),
             0});

        // Every chain store gets a ship-to row with its chain's office. Any other store gets a
        // post office box row 10 % of the time, a chance drawn only for non-chain stores.
        if (chain >= 0)
            shipTo.add({customer.number, QString::fromLatin1(Chains[chain].office), "Accounts Payable",
                        "400 Commerce Dr", "Albany", "NY", "12205"});
        else if (m_rnd.chance(0.1))
            shipTo.add({customer.number, customer.name, personName(m_rnd),
                        QStringLiteral("PO Box %1").arg(m_rnd.range(10, 999)), QString::fromLatin1(town.city),
                        QString::fromLatin1(town.state), QString::fromLatin1(town.zip)});

        // The items the store buys again and again.
        const int favourites = m_rnd.range(20, 45);
        for (int f = 0; f < favourites; ++f) {
            const int index = m_rnd.range(0, int(m_items.size()) - 1);
            if (!m_items[index].inactive && m_items[index].promoCode != 3 && !customer.favourites.contains(index))
                customer.favourites << index;
        }
        m_customers << customer;
    }
}

// Writes price rules for about 45 % of customers, and contract items for every authorized-only
// customer plus a few others.
void DataBuilder::writeCustomerPricing()
{
    TableWriter pricing(m_db, "Cust_Pricing",
                        {"C_Number", "Price_Class", "Price_Level", "Price_Adjustment", "Price_Adj_Pct", "Retail_Level",
                         "RetailAmount"});
    TableWriter authorized(m_db, "Cust_Authorized",
                           {"C_Number", "Item_Number", "Item_Price", "Is_Percent", "Item_UPC", "Item_Retail"});
    for (int i = 0; i < m_customers.size(); ++i) {
        const Customer &customer = m_customers[i];
        if (m_rnd.chance(0.45)) {
            QList<int> classes;
            for (int c = 1; c < PriceClassNames.size(); ++c)
                classes << c;
            // Shuffling all 40 classes and taking the first rules entries gives each customer 2 to
            // 8 rules for distinct classes.
            m_rnd.shuffle(classes);
            const int rules = m_rnd.range(2, 8);
            for (int r = 0; r < rules; ++r) {
                const double roll = m_rnd.unit();
                // The default level is the customer's bias or one above, capped at 4. About 10 %
                // of rules use level 9 with an 8 to 12 percent adjustment, 10 % use a level 10 to
                // 13, and 5 % use level 1 with 0.50 off.
                int level = std::min(4, customer.priceLevelBias + m_rnd.range(0, 1));
                double adjustment = 0;
                bool percent = false;
                if (roll < 0.10) {
                    level = 9; // cost plus a margin
                    adjustment = m_rnd.range(8, 12);
                    percent = true;
                } else if (roll < 0.20) {
                    level = m_rnd.range(10, 13);
                } else if (roll < 0.25) {
                    level = 1;
                    adjustment = -0.50;
                }
                const double retailRoll = m_rnd.unit();
                // About 60 % of rules use retail level 1, 15 % level 2 or 3, 20 % level 25, 30 or
                // 35, and 5 % level 0.
                const int retailLevel = retailRoll < 0.6    ? 1
                                        : retailRoll < 0.75 ? m_rnd.range(2, 3)
                                        : retailRoll < 0.95 ? m_rnd.pick(QList<int>{25, 30, 35})
                                                            : 0;
                pricing.add({customer.number, classes[r], level, adjustment, percent, retailLevel, 0.0});
            }
        }
        // Contract items for a few customers (all of those who may buy only authorized items).
        if (i % 97 == 50 || m_rnd.chance(0.06)) {
            QList<int> items = customer.favourites;
            // The first 5 to 15 favourites are used, or all of them when the customer has fewer.
            const int count = std::min<qsizetype>(items.size(), m_rnd.range(5, 15));
            for (int n = 0; n < count; ++n) {
                const Item &item = m_items[items[n]];
                const double roll = m_rnd.unit();
                if (roll < 0.1)
                    authorized.add({customer.number, item.number, 8.0, true, 1.0, 0.0}); // cost plus 8 %
                else if (roll < 0.2)
                    authorized.add({customer.number, item.number, 5.0, true, 0.0, 0.0}); // 5 % off list
                else
                    authorized.add({customer.number, item.number, cents(item.prices[0] * 0.95), false, 0.0,
                                    m_rnd.chance(0.3) ? item.retails[0] : 0.0});
            }
        }
    }
}

// Writes 90 days of invoice lines in date order, keeping each invoice's total and each customer's
// category sales. It then derives Cust_Sales_History from those 90 days.
void DataBuilder::writeHistory()
{
    // Deliveries every one or two weeks over the last 90 days.
    struct Pending {
        int customer;
        QDate date;
    };
    QList<Pending> deliveries;
    for (int i = 0; i < m_customers.size(); ++i) {
        if (m_customers[i].inactive || m_customers[i].favourites.isEmpty())
            continue;
        const int every = m_rnd.chance(0.4) ? 7 : 14;
        // The first delivery falls 1 to every days back, then one every every days through day 90.
        // With every = 14 and a start of 5, deliveries fall on days 5, 19, 33, 47, 61, 75 and 89,
        // seven in all.
        for (int day = m_rnd.range(1, every); day <= 90; day += every)
            deliveries << Pending{i, daysAgo(day)};
    }
    // Sorting by date makes invoice numbers rise with the date; the stable sort keeps customer
    // order within a day.
    std::stable_sort(deliveries.begin(), deliveries.end(),
                     [](const Pending &a, const Pending &b) { return a.date < b.date; });

    TableWriter tracking(m_db, "Item_Tracking",
                         {"C_Number", "Promo_Number", "Item_Number", "Quantity_Shipped", "Quantity_Ordered",
                          "Invoice_Date", "Invoice_Number", "Delivery_Code", "Credit_ReturnToStock", "Price",
                          "WarehouseID", "Cost", "NetCost", "Taxable", "Sales_Cat", "OTP_Level", "OTP_State_Code",
                          "OTP_County_Code", "OTP_City_Code"});
    qint64 number = FirstHistoryInvoice;
    for (const Pending &delivery : deliveries) {
        const Customer &customer = m_customers[delivery.customer];
        Invoice invoice{number++, delivery.customer, delivery.date, 0};
        const int lines = m_rnd.range(3, 12);
        for (int l = 0; l < lines; ++l) {
            // Lines pick favourites with repetition, so one invoice can hold an item twice.
            const Item &item = m_items[m_rnd.pick(customer.favourites)];
            // The chance is drawn only for multi-unit items; a unit sale is marked with delivery
            // code "U".
            const bool unitSale = item.pack > 1 && m_rnd.chance(0.05);
            double ordered = item.category == 1 ? m_rnd.range(1, 10) : m_rnd.range(1, 4);
            // A 5 % short shipment sends 1 or 2 fewer, never below 0.
            double shipped = m_rnd.chance(0.05) ? std::max(0.0, ordered - m_rnd.range(1, 2)) : ordered;
            const bool credit = m_rnd.chance(0.02);
            // A credit line overrides the drawn quantities with -1 ordered and -1 shipped, so it
            // subtracts one price from the invoice total.
            if (credit) {
                ordered = -1;
                shipped = -1;
            }
            // The bias, capped at 4, becomes an index 0 to 3 into the four list prices.
            const int level = std::min(4, customer.priceLevelBias) - 1;
            // A unit sale charges the level price per unit plus 10 %: 24.00 for a pack of 24 gives
            // 1.10. The cost is likewise taken per unit.
            const double price = unitSale ? cents(item.prices[level] / item.pack * 1.1) : item.prices[level];
            const double cost = unitSale ? cents(item.cost / item.pack) : item.cost;
            // State and city OTP codes are filled only when the line has an OTP level; the county
            // code is always 0.
            const int otpLevel = item.category == 1 ? 6 : item.otpClass;
            tracking.add({customer.number, item.promoCode == 2 ? 1 : 0, item.number, shipped, ordered, delivery.date,
                          invoice.number, unitSale ? QVariant("U") : QVariant(), credit, price, customer.salesman, cost,
                          cents(cost * 0.97), item.taxable, item.category, otpLevel, otpLevel ? customer.stateCode : 0,
                          0, otpLevel ? customer.cityCode : 0});
            // Line amounts are rounded before they are added, so the total and the category sales
            // agree with the lines to the cent.
            invoice.total += cents(price * shipped);
            m_customerCategorySales[delivery.customer * 16 + item.category] += cents(price * shipped);
        }
        invoice.total = cents(invoice.total);
        m_invoices << invoice;
    }

    TableWriter history(
        m_db, "Cust_Sales_History",
        {"C_Number", "Sales_Category", "Sales_MTD", "Sales_YTD", "Cost_MTD", "Cost_YTD", "Sales_LastYear"});
    // The 90 days are scaled up to the year so far: on day 180 the factor is 2. Before day 90 the
    // factor stays 1.
    const double yearFactor = std::max(1.0, m_today.dayOfYear() / 90.0);
    for (int i = 0; i < m_customers.size(); ++i) {
        for (int category = 1; category <= 12; ++category) {
            const double quarter = m_customerCategorySales.value(i * 16 + category, 0.0);
            // A category whose net 90-day sales are zero or negative, as with credits alone, gets
            // no row.
            if (quarter <= 0)
                continue;
            // A third of the 90 days is taken as one month, then scaled to today's day of the
            // month: 900 over 90 days on the 15th gives 300 × 15 / 30 = 150.
            const double mtd = cents(quarter / 3.0 * m_today.day() / 30.0);
            const double ytd = cents(quarter * yearFactor);
            // Cost is 82 % of sales. Last year's sales are the YTD scaled to a full year by 365 /
            // dayOfYear, times a random 0.8 to 1.3.
            history.add({m_customers[i].number, category, mtd, ytd, cents(mtd * 0.82), cents(ytd * 0.82),
                         cents(ytd * m_rnd.real(0.8, 1.3) * 365.0 / std::max(1, m_today.dayOfYear()))});
        }
    }
}

// Groups the invoices per customer index. m_invoices is in date order, so each list is too, and
// its last entries are the customer's latest invoices.
void DataBuilder::writeReceivables()
{
    // The latest invoices of charge customers are open; older ones were paid.
    QHash<int, QList<Invoice>> byCustomer;
    for (const Invoice &invoice : m_invoices)
        byCustomer[invoice.customer] << invoice;

    TableWriter receivables(
        m_db, "Cust_Receivables",
        {"P_Number", "C_Number", "Invoice_Number", "AR_Type", "AR_Ref", "Amount", "Applied", "AR_Date"});
    qint64 pNumber = FirstReceivable;
    for (int i = 0; i < m_customers.size(); ++i) {
        const Customer &customer = m_customers[i];
        const QList<Invoice> invoices = byCustomer.value(i);
        // Cash customers are tested first and draw nothing. About 65 % of the charge customers
        // with invoices get open items.
        if (customer.cash || invoices.isEmpty() || !m_rnd.chance(0.65))
            continue;
        // 1 to 3 of the latest invoices stay open, or every invoice when the customer has fewer.
        const int open = std::min<int>(int(invoices.size()), m_rnd.range(1, 3));
        for (int k = int(invoices.size()) - open; k < invoices.size(); ++k) {
            const Invoice &invoice = invoices[k];
            // Only the oldest open invoice can be part paid; the chance is drawn only for it. A
            // total of 200.00 gives an invoice row with 100.00 applied and a check row of -100.00,
            // fully applied, dated 1 to 6 days after the invoice.
            const bool partly = k == invoices.size() - open && m_rnd.chance(0.3);
            const double applied = partly ? cents(invoice.total * 0.5) : 0.0;
            receivables.add({pNumber++, customer.number, invoice.number, "I", QString::number(invoice.number),
                             invoice.total, applied, invoice.date});
            if (partly)
                receivables.add({pNumber++, customer.number, invoice.number, "C",
                                 QStringLiteral("CHK %1").arg(m_rnd.range(1000, 9999)), -applied, -applied,
                                 invoice.date.addDays(m_rnd.range(1, 6))});
        }
        // This payment refers to invoice 0 and has nothing applied; it is 50 to 300 and dated
        // within the last 20 days.
        if (m_rnd.chance(0.1)) // an unapplied payment on account
            receivables.add({pNumber++, customer.number, 0, "C", QStringLiteral("CHK %1").arg(m_rnd.range(1000, 9999)),
                             -cents(m_rnd.real(50, 300)), 0.0, daysAgo(m_rnd.range(1, 20))});
    }
}

// Writes three state rate rows with TaxCode 1 to 3, the codes stateCodeOf assigns. It also writes
// the county rows in Counties order, the two city rows matching Towns' city codes, and one stamp
// row.
void DataBuilder::writeTaxRates()
{
    const QStringList columns = {"TaxCode",        "TaxDescription", "TaxRate",          "CigTaxRate",
                                 "TobaccoTaxRate", "TobaccoTaxPct",  "TobaccoTaxOption", "OtherTaxRate01",
                                 "Other01Pct",     "Other01Option",  "OtherTaxRate02",   "Other02Pct",
                                 "Other02Option",  "OtherTaxRate03", "Other03Pct",       "Other03Option",
                                 "OtherTaxRate04", "Other04Pct",     "Other04Option"};

    // State: sales tax, cigarette tax per 200 sticks, loose tobacco (level 5) and the other
    // levels: 1 cigars and 3/4 other products as a share of the wholesale cost, 2 smokeless per ounce.
    TableWriter state(m_db, "TaxRates", columns);
    state.add(
        {1, "New York State", 0.04, 43.50, 0.75, true, 3, 0.75, true, 3, 2.00, false, 1, 0.75, true, 3, 0.75, true, 3});
    state.add({2, "Vermont", 0.06, 61.60, 0.92, true, 3, 0.92, true, 3, 3.08, false, 1, 0.92, true, 3, 0.92, true, 3});
    state.add(
        {3, "Massachusetts", 0.0625, 70.20, 0.40, true, 3, 0.40, true, 3, 2.10, true, 3, 0.40, true, 3, 0.40, true, 3});

    TableWriter county(m_db, "TaxRates_County", {"TaxCode", "TaxDescription", "TaxRate"});
    for (int c = 0; c < Counties.size(); ++c)
        county.add({c + 1, QString::fromLatin1(Counties[c].name), Counties[c].rate});

    TableWriter city(m_db, "TaxRates_City", {"TaxCode", "TaxDescription", "TaxRate", "CigTaxRate"});
    city.add({1, "New York City", 0.045, 15.00});
    city.add({2, "City of Albany", 0.0, 0.0});

    TableWriter stamps(m_db, "NYS_SalesTax", {"Desc10", "Desc20", "Desc25", "Tax10", "Tax20", "Tax25"});
    stamps.add({"NYS PREPAID TAX 10'S", "NYS PREPAID TAX 20'S", "NYS PREPAID TAX 25'S", 0.26, 0.52, 0.65});
}

// Writes stock history for every item including the kits, and truck stock for the sample
// salesperson.
void DataBuilder::writeHostTables()
{
    TableWriter history(m_db, "inventory_history",
                        {"item_number", "Week01", "Units_Week01", "Units_Ytd", "Sales_MTD", "Sales_YTD", "Cost_MTD",
                         "Cost_YTD", "Month_Sales", "Month_Returns", "Broken_Units_WTD", "Broken_Units_MTD",
                         "Broken_Units_YTD"});
    for (const Item &item : m_items) {
        // Week units are 0 to 40, and YTD units are week units × 15 to 30. The month is taken as
        // four weeks: 10 units at 20.00 give Week01 200.00 and Sales_MTD 800.00.
        const double week = m_rnd.range(0, 40);
        const double ytdUnits = week * m_rnd.range(15, 30);
        const double mtdSales = week * 4 * item.prices[0];
        history.add({item.number, cents(week * item.prices[0]), week, ytdUnits, mtdSales, ytdUnits * item.prices[0],
                     week * 4 * item.cost, ytdUnits * item.cost, mtdSales, double(m_rnd.range(0, 3)),
                     double(m_rnd.range(0, 5)), double(m_rnd.range(0, 20)), double(m_rnd.range(0, 150))});
    }

    TableWriter truck(m_db, "inventory_salesman", {"S_Number", "Item_Number", "OnHand", "OnHandUnits"});
    // About 10 % of the active items; the chance is drawn only for active items.
    for (const Item &item : m_items)
        if (!item.inactive && m_rnd.chance(0.1))
            truck.add({SampleSalespersonNumber, item.number, double(m_rnd.range(0, 30)),
                       double(item.pack > 1 ? m_rnd.range(0, item.pack - 1) : 0)});
}

} // namespace

// The same database contents, today and seed give the same rows. The tables must already exist,
// since every step only inserts.
void writeSampleData(Database &db, const QDate &today, quint32 seed)
{
    DataBuilder(db, today, seed).build();
}

// Builds a one-off writer for a single row; the values bind in the order of columns.
void insertValues(Database &db, const QString &table, const QStringList &columns, const QVariantList &values)
{
    TableWriter(db, table, columns).add(values);
}

} // namespace tarvonel::schema
