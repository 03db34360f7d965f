#pragma once

#include <tovrane/core/flags.h>
#include <tovrane/core/string.h>
#include <tovrane/object/meta_object.h>
#include <tovrane/object/object_macros.h>

namespace Tovrane {

class YDate;
class YDateTime;
class YTime;
struct YLocalePrivate;
template <typename T>
class YList;

/// The conventions of a language in a country, and two options for numbers.
///
/// A locale is a small value that names a row of the compiled-in table, or the system locale. It
/// may be used from any thread; the default locale is to be set before other threads use locales.
class Y_CORE_EXPORT YLocale {
    Y_META_DESCRIPTION
    Y_META_ENUM(Language)
    Y_META_ENUM(Country)

public:
    // tools/generate_locale_tables.py reads the numbers, names and codes of these two enumerations.

    /// The languages, each with its ISO 639 code.
    enum Language {
        C = 1,
        Abkhazian = 2,          ///< ab
        Afan = 3,               ///< om
        Afar = 4,               ///< aa
        Afrikaans = 5,          ///< af
        Albanian = 6,           ///< sq
        Amharic = 7,            ///< am
        Arabic = 8,             ///< ar
        Armenian = 9,           ///< hy
        Assamese = 10,          ///< as
        Aymara = 11,            ///< ay
        Azerbaijani = 12,       ///< az
        Bashkir = 13,           ///< ba
        Basque = 14,            ///< eu
        Bengali = 15,           ///< bn
        Bhutani = 16,           ///< dz
        Bihari = 17,            ///< bh
        Bislama = 18,           ///< bi
        Breton = 19,            ///< br
        Bulgarian = 20,         ///< bg
        Burmese = 21,           ///< my
        Byelorussian = 22,      ///< be
        Cambodian = 23,         ///< km
        Catalan = 24,           ///< ca
        Chinese = 25,           ///< zh
        Corsican = 26,          ///< co
        Croatian = 27,          ///< hr
        Czech = 28,             ///< cs
        Danish = 29,            ///< da
        Dutch = 30,             ///< nl
        English = 31,           ///< en
        Esperanto = 32,         ///< eo
        Estonian = 33,          ///< et
        Faroese = 34,           ///< fo
        FijiLanguage = 35,      ///< fj
        Finnish = 36,           ///< fi
        French = 37,            ///< fr
        Frisian = 38,           ///< fy
        Gaelic = 39,            ///< gd
        Galician = 40,          ///< gl
        Georgian = 41,          ///< ka
        German = 42,            ///< de
        Greek = 43,             ///< el
        Greenlandic = 44,       ///< kl
        Guarani = 45,           ///< gn
        Gujarati = 46,          ///< gu
        Hausa = 47,             ///< ha
        Hebrew = 48,            ///< he
        Hindi = 49,             ///< hi
        Hungarian = 50,         ///< hu
        Icelandic = 51,         ///< is
        Indonesian = 52,        ///< id
        Interlingua = 53,       ///< ia
        Interlingue = 54,       ///< ie
        Inuktitut = 55,         ///< iu
        Inupiak = 56,           ///< ik
        Irish = 57,             ///< ga
        Italian = 58,           ///< it
        Japanese = 59,          ///< ja
        Javanese = 60,          ///< jv
        Kannada = 61,           ///< kn
        Kashmiri = 62,          ///< ks
        Kazakh = 63,            ///< kk
        Kinyarwanda = 64,       ///< rw
        Kirghiz = 65,           ///< ky
        Korean = 66,            ///< ko
        Kurdish = 67,           ///< ku
        Kurundi = 68,           ///< rn
        Laothian = 69,          ///< lo
        Latin = 70,             ///< la
        Latvian = 71,           ///< lv
        Lingala = 72,           ///< ln
        Lithuanian = 73,        ///< lt
        Macedonian = 74,        ///< mk
        Malagasy = 75,          ///< mg
        Malay = 76,             ///< ms
        Malayalam = 77,         ///< ml
        Maltese = 78,           ///< mt
        Maori = 79,             ///< mi
        Marathi = 80,           ///< mr
        Moldavian = 81,         ///< mo
        Mongolian = 82,         ///< mn
        NauruLanguage = 83,     ///< na
        Nepali = 84,            ///< ne
        Norwegian = 85,         ///< nb
        Occitan = 86,           ///< oc
        Oriya = 87,             ///< or
        Pashto = 88,            ///< ps
        Persian = 89,           ///< fa
        Polish = 90,            ///< pl
        Portuguese = 91,        ///< pt
        Punjabi = 92,           ///< pa
        Quechua = 93,           ///< qu
        RhaetoRomance = 94,     ///< rm
        Romanian = 95,          ///< ro
        Russian = 96,           ///< ru
        Samoan = 97,            ///< sm
        Sangho = 98,            ///< sg
        Sanskrit = 99,          ///< sa
        Serbian = 100,          ///< sr
        SerboCroatian = 101,    ///< sh
        Sesotho = 102,          ///< st
        Setswana = 103,         ///< tn
        Shona = 104,            ///< sn
        Sindhi = 105,           ///< sd
        Singhalese = 106,       ///< si
        Siswati = 107,          ///< ss
        Slovak = 108,           ///< sk
        Slovenian = 109,        ///< sl
        Somali = 110,           ///< so
        Spanish = 111,          ///< es
        Sundanese = 112,        ///< su
        Swahili = 113,          ///< sw
        Swedish = 114,          ///< sv
        Tagalog = 115,          ///< tl
        Tajik = 116,            ///< tg
        Tamil = 117,            ///< ta
        Tatar = 118,            ///< tt
        Telugu = 119,           ///< te
        Thai = 120,             ///< th
        Tibetan = 121,          ///< bo
        Tigrinya = 122,         ///< ti
        TongaLanguage = 123,    ///< to
        Tsonga = 124,           ///< ts
        Turkish = 125,          ///< tr
        Turkmen = 126,          ///< tk
        Twi = 127,              ///< tw
        Uigur = 128,            ///< ug
        Ukrainian = 129,        ///< uk
        Urdu = 130,             ///< ur
        Uzbek = 131,            ///< uz
        Vietnamese = 132,       ///< vi
        Volapuk = 133,          ///< vo
        Welsh = 134,            ///< cy
        Wolof = 135,            ///< wo
        Xhosa = 136,            ///< xh
        Yiddish = 137,          ///< yi
        Yoruba = 138,           ///< yo
        Zhuang = 139,           ///< za
        Zulu = 140,             ///< zu
        NorwegianNynorsk = 141, ///< nn
        Bosnian = 142,          ///< bs
        Divehi = 143,           ///< dv
        Manx = 144,             ///< gv
        Cornish = 145,          ///< kw
        Akan = 146,             ///< ak
        Konkani = 147,          ///< kok
        Ga = 148,               ///< gaa
        Igbo = 149,             ///< ig
        Kamba = 150,            ///< kam
        Syriac = 151,           ///< syr
        Blin = 152,             ///< byn
        Geez = 153,             ///< gez
        Koro = 154,             ///< kfo
        Sidamo = 155,           ///< sid
        Atsam = 156,            ///< cch
        Tigre = 157,            ///< tig
        Jju = 158,              ///< kaj
        Friulian = 159,         ///< fur
        Venda = 160,            ///< ve
        Ewe = 161,              ///< ee
        Walamo = 162,           ///< wa
        Hawaiian = 163,         ///< haw
        Tyap = 164,             ///< kcg
        Chewa = 165,            ///< ny
        NorwegianBokmal = Norwegian,
        Nynorsk = NorwegianNynorsk,
        LastLanguage = Chewa,
    };

    /// The countries, each with its ISO 3166 code.
    enum Country {
        AnyCountry = 0,
        Afghanistan = 1,                              ///< AF
        Albania = 2,                                  ///< AL
        Algeria = 3,                                  ///< DZ
        AmericanSamoa = 4,                            ///< AS
        Andorra = 5,                                  ///< AD
        Angola = 6,                                   ///< AO
        Anguilla = 7,                                 ///< AI
        Antarctica = 8,                               ///< AQ
        AntiguaAndBarbuda = 9,                        ///< AG
        Argentina = 10,                               ///< AR
        Armenia = 11,                                 ///< AM
        Aruba = 12,                                   ///< AW
        Australia = 13,                               ///< AU
        Austria = 14,                                 ///< AT
        Azerbaijan = 15,                              ///< AZ
        Bahamas = 16,                                 ///< BS
        Bahrain = 17,                                 ///< BH
        Bangladesh = 18,                              ///< BD
        Barbados = 19,                                ///< BB
        Belarus = 20,                                 ///< BY
        Belgium = 21,                                 ///< BE
        Belize = 22,                                  ///< BZ
        Benin = 23,                                   ///< BJ
        Bermuda = 24,                                 ///< BM
        Bhutan = 25,                                  ///< BT
        Bolivia = 26,                                 ///< BO
        BosniaAndHerzegowina = 27,                    ///< BA
        Botswana = 28,                                ///< BW
        BouvetIsland = 29,                            ///< BV
        Brazil = 30,                                  ///< BR
        BritishIndianOceanTerritory = 31,             ///< IO
        BruneiDarussalam = 32,                        ///< BN
        Bulgaria = 33,                                ///< BG
        BurkinaFaso = 34,                             ///< BF
        Burundi = 35,                                 ///< BI
        Cambodia = 36,                                ///< KH
        Cameroon = 37,                                ///< CM
        Canada = 38,                                  ///< CA
        CapeVerde = 39,                               ///< CV
        CaymanIslands = 40,                           ///< KY
        CentralAfricanRepublic = 41,                  ///< CF
        Chad = 42,                                    ///< TD
        Chile = 43,                                   ///< CL
        China = 44,                                   ///< CN
        ChristmasIsland = 45,                         ///< CX
        CocosIslands = 46,                            ///< CC
        Colombia = 47,                                ///< CO
        Comoros = 48,                                 ///< KM
        DemocraticRepublicOfCongo = 49,               ///< CD
        PeoplesRepublicOfCongo = 50,                  ///< CG
        CookIslands = 51,                             ///< CK
        CostaRica = 52,                               ///< CR
        IvoryCoast = 53,                              ///< CI
        Croatia = 54,                                 ///< HR
        Cuba = 55,                                    ///< CU
        Cyprus = 56,                                  ///< CY
        CzechRepublic = 57,                           ///< CZ
        Denmark = 58,                                 ///< DK
        Djibouti = 59,                                ///< DJ
        Dominica = 60,                                ///< DM
        DominicanRepublic = 61,                       ///< DO
        EastTimor = 62,                               ///< TL
        Ecuador = 63,                                 ///< EC
        Egypt = 64,                                   ///< EG
        ElSalvador = 65,                              ///< SV
        EquatorialGuinea = 66,                        ///< GQ
        Eritrea = 67,                                 ///< ER
        Estonia = 68,                                 ///< EE
        Ethiopia = 69,                                ///< ET
        FalklandIslands = 70,                         ///< FK
        FaroeIslands = 71,                            ///< FO
        FijiCountry = 72,                             ///< FJ
        Finland = 73,                                 ///< FI
        France = 74,                                  ///< FR
        MetropolitanFrance = 75,                      ///< FX
        FrenchGuiana = 76,                            ///< GF
        FrenchPolynesia = 77,                         ///< PF
        FrenchSouthernTerritories = 78,               ///< TF
        Gabon = 79,                                   ///< GA
        Gambia = 80,                                  ///< GM
        Georgia = 81,                                 ///< GE
        Germany = 82,                                 ///< DE
        Ghana = 83,                                   ///< GH
        Gibraltar = 84,                               ///< GI
        Greece = 85,                                  ///< GR
        Greenland = 86,                               ///< GL
        Grenada = 87,                                 ///< GD
        Guadeloupe = 88,                              ///< GP
        Guam = 89,                                    ///< GU
        Guatemala = 90,                               ///< GT
        Guinea = 91,                                  ///< GN
        GuineaBissau = 92,                            ///< GW
        Guyana = 93,                                  ///< GY
        Haiti = 94,                                   ///< HT
        HeardAndMcDonaldIslands = 95,                 ///< HM
        Honduras = 96,                                ///< HN
        HongKong = 97,                                ///< HK
        Hungary = 98,                                 ///< HU
        Iceland = 99,                                 ///< IS
        India = 100,                                  ///< IN
        Indonesia = 101,                              ///< ID
        Iran = 102,                                   ///< IR
        Iraq = 103,                                   ///< IQ
        Ireland = 104,                                ///< IE
        Israel = 105,                                 ///< IL
        Italy = 106,                                  ///< IT
        Jamaica = 107,                                ///< JM
        Japan = 108,                                  ///< JP
        Jordan = 109,                                 ///< JO
        Kazakhstan = 110,                             ///< KZ
        Kenya = 111,                                  ///< KE
        Kiribati = 112,                               ///< KI
        DemocraticRepublicOfKorea = 113,              ///< KP
        RepublicOfKorea = 114,                        ///< KR
        Kuwait = 115,                                 ///< KW
        Kyrgyzstan = 116,                             ///< KG
        Lao = 117,                                    ///< LA
        Latvia = 118,                                 ///< LV
        Lebanon = 119,                                ///< LB
        Lesotho = 120,                                ///< LS
        Liberia = 121,                                ///< LR
        LibyanArabJamahiriya = 122,                   ///< LY
        Liechtenstein = 123,                          ///< LI
        Lithuania = 124,                              ///< LT
        Luxembourg = 125,                             ///< LU
        Macau = 126,                                  ///< MO
        Macedonia = 127,                              ///< MK
        Madagascar = 128,                             ///< MG
        Malawi = 129,                                 ///< MW
        Malaysia = 130,                               ///< MY
        Maldives = 131,                               ///< MV
        Mali = 132,                                   ///< ML
        Malta = 133,                                  ///< MT
        MarshallIslands = 134,                        ///< MH
        Martinique = 135,                             ///< MQ
        Mauritania = 136,                             ///< MR
        Mauritius = 137,                              ///< MU
        Mayotte = 138,                                ///< YT
        Mexico = 139,                                 ///< MX
        Micronesia = 140,                             ///< FM
        Moldova = 141,                                ///< MD
        Monaco = 142,                                 ///< MC
        Mongolia = 143,                               ///< MN
        Montserrat = 144,                             ///< MS
        Morocco = 145,                                ///< MA
        Mozambique = 146,                             ///< MZ
        Myanmar = 147,                                ///< MM
        Namibia = 148,                                ///< NA
        NauruCountry = 149,                           ///< NR
        Nepal = 150,                                  ///< NP
        Netherlands = 151,                            ///< NL
        NetherlandsAntilles = 152,                    ///< AN
        NewCaledonia = 153,                           ///< NC
        NewZealand = 154,                             ///< NZ
        Nicaragua = 155,                              ///< NI
        Niger = 156,                                  ///< NE
        Nigeria = 157,                                ///< NG
        Niue = 158,                                   ///< NU
        NorfolkIsland = 159,                          ///< NF
        NorthernMarianaIslands = 160,                 ///< MP
        Norway = 161,                                 ///< NO
        Oman = 162,                                   ///< OM
        Pakistan = 163,                               ///< PK
        Palau = 164,                                  ///< PW
        PalestinianTerritory = 165,                   ///< PS
        Panama = 166,                                 ///< PA
        PapuaNewGuinea = 167,                         ///< PG
        Paraguay = 168,                               ///< PY
        Peru = 169,                                   ///< PE
        Philippines = 170,                            ///< PH
        Pitcairn = 171,                               ///< PN
        Poland = 172,                                 ///< PL
        Portugal = 173,                               ///< PT
        PuertoRico = 174,                             ///< PR
        Qatar = 175,                                  ///< QA
        Reunion = 176,                                ///< RE
        Romania = 177,                                ///< RO
        RussianFederation = 178,                      ///< RU
        Rwanda = 179,                                 ///< RW
        SaintKittsAndNevis = 180,                     ///< KN
        StLucia = 181,                                ///< LC
        StVincentAndTheGrenadines = 182,              ///< VC
        Samoa = 183,                                  ///< WS
        SanMarino = 184,                              ///< SM
        SaoTomeAndPrincipe = 185,                     ///< ST
        SaudiArabia = 186,                            ///< SA
        Senegal = 187,                                ///< SN
        Seychelles = 188,                             ///< SC
        SierraLeone = 189,                            ///< SL
        Singapore = 190,                              ///< SG
        Slovakia = 191,                               ///< SK
        Slovenia = 192,                               ///< SI
        SolomonIslands = 193,                         ///< SB
        Somalia = 194,                                ///< SO
        SouthAfrica = 195,                            ///< ZA
        SouthGeorgiaAndTheSouthSandwichIslands = 196, ///< GS
        Spain = 197,                                  ///< ES
        SriLanka = 198,                               ///< LK
        StHelena = 199,                               ///< SH
        StPierreAndMiquelon = 200,                    ///< PM
        Sudan = 201,                                  ///< SD
        Suriname = 202,                               ///< SR
        SvalbardAndJanMayenIslands = 203,             ///< SJ
        Swaziland = 204,                              ///< SZ
        Sweden = 205,                                 ///< SE
        Switzerland = 206,                            ///< CH
        SyrianArabRepublic = 207,                     ///< SY
        Taiwan = 208,                                 ///< TW
        Tajikistan = 209,                             ///< TJ
        Tanzania = 210,                               ///< TZ
        Thailand = 211,                               ///< TH
        Togo = 212,                                   ///< TG
        Tokelau = 213,                                ///< TK
        TongaCountry = 214,                           ///< TO
        TrinidadAndTobago = 215,                      ///< TT
        Tunisia = 216,                                ///< TN
        Turkey = 217,                                 ///< TR
        Turkmenistan = 218,                           ///< TM
        TurksAndCaicosIslands = 219,                  ///< TC
        Tuvalu = 220,                                 ///< TV
        Uganda = 221,                                 ///< UG
        Ukraine = 222,                                ///< UA
        UnitedArabEmirates = 223,                     ///< AE
        UnitedKingdom = 224,                          ///< GB
        UnitedStates = 225,                           ///< US
        UnitedStatesMinorOutlyingIslands = 226,       ///< UM
        Uruguay = 227,                                ///< UY
        Uzbekistan = 228,                             ///< UZ
        Vanuatu = 229,                                ///< VU
        VaticanCityState = 230,                       ///< VA
        Venezuela = 231,                              ///< VE
        VietNam = 232,                                ///< VN
        BritishVirginIslands = 233,                   ///< VG
        USVirginIslands = 234,                        ///< VI
        WallisAndFutunaIslands = 235,                 ///< WF
        WesternSahara = 236,                          ///< EH
        Yemen = 237,                                  ///< YE
        Yugoslavia = 238,                             ///< YU
        Zambia = 239,                                 ///< ZM
        Zimbabwe = 240,                               ///< ZW
        SerbiaAndMontenegro = 241,                    ///< CS
        LastCountry = SerbiaAndMontenegro,
    };

    enum FormatType : int { LongForm, ShortForm, NarrowForm };
    enum MeasurementSystem { Metric, Imperial };

    enum NumberOption {
        SuppressGroupSeparator = 0x01, ///< Numbers are written without group separators.
        ForbidGroupSeparator = 0x02,   ///< Text with group separators is no number.
    };
    using NumberOptions = YFlags<NumberOption>;

    /// Makes the default locale: the last one given to `setDefault`, else the system locale.
    YLocale();
    /// Makes the locale of `language` in `country`, or in its likeliest country when there is no
    /// such locale. A language without data gives the default locale.
    YLocale(Language language, Country country = AnyCountry);
    /// Makes the locale named "language[_COUNTRY][.codeset][@modifier]". An unknown country is
    /// ignored; an unknown language or a malformed name gives the C locale.
    YLocale(const YString &name);

    /// Returns the C locale, which is the same on every system.
    static YLocale c() { return YLocale(C); }
    /// Returns the locale of the user's settings.
    static YLocale system();
    /// Makes `locale`, with its options, the one that `YLocale()` gives from now on.
    static void setDefault(const YLocale &locale);

    /// Locales are equal when they name the same row and have the same options.
    bool operator==(const YLocale &other) const = default;

    /// Return the language and the country of the locale's row.
    Language language() const;
    Country country() const;
    /// Returns "C", or the codes of the language and any country, as in "en_US".
    YString name() const;
    MeasurementSystem measurementSystem() const;

    /// Return the English name, or "Unknown" for a value outside the enumeration.
    static YString languageToString(Language language);
    static YString countryToString(Country country);
    /// Returns the countries in which `language` has a locale, the likeliest first.
    static YList<Country> countriesForLanguage(Language language);

    /// Return or set the options by which this locale writes and reads numbers.
    NumberOptions numberOptions() const { return YFlag(m_numberOptions); }
    void setNumberOptions(NumberOptions options) { m_numberOptions = yuint16(options); }

    /// Return the symbols that numbers are written with.
    YChar decimalPoint() const;
    YChar groupSeparator() const;
    YChar percent() const;
    YChar zeroDigit() const;
    YChar negativeSign() const;
    YChar positiveSign() const;
    YChar exponential() const;

    /// Return `value` in decimal with this locale's symbols, grouped in thousands unless the
    /// options say otherwise.
    YString toString(short value) const { return toString(yint64(value)); }
    YString toString(ushort value) const { return toString(yuint64(value)); }
    YString toString(int value) const { return toString(yint64(value)); }
    YString toString(uint value) const { return toString(yuint64(value)); }
    YString toString(yint64 value) const;
    YString toString(yuint64 value) const;
    /// Likewise in the format 'e' (exponent), 'g' (`precision` significant digits) or 'f' (fixed).
    /// An upper-case format letter gives upper-case text.
    YString toString(float value, char format = 'g', int precision = 6) const;
    YString toString(double value, char format = 'g', int precision = 6) const;

    /// Return the number that `text` spells in this locale, or 0 when it is none or does not fit;
    /// `ok` receives which. White space may surround it, and group separators must stand in their
    /// places. The base is 2 to 36, or 0 to take it from the text as C does.
    short toShort(const YString &text, bool *ok = nullptr, int base = 10) const;
    ushort toUShort(const YString &text, bool *ok = nullptr, int base = 10) const;
    int toInt(const YString &text, bool *ok = nullptr, int base = 10) const;
    uint toUInt(const YString &text, bool *ok = nullptr, int base = 10) const;
    yint64 toLongLong(const YString &text, bool *ok = nullptr, int base = 10) const;
    yuint64 toULongLong(const YString &text, bool *ok = nullptr, int base = 10) const;
    /// Rounds to the nearest float: a number that rounds to infinity does not fit.
    float toFloat(const YString &text, bool *ok = nullptr) const;
    double toDouble(const YString &text, bool *ok = nullptr) const;

    /// Return the format strings of dates, times and both. Any type but `LongForm` is the short
    /// one.
    YString dateFormat(FormatType type = LongForm) const;
    YString timeFormat(FormatType type = LongForm) const;
    YString dateTimeFormat(FormatType type = LongForm) const;

    /// Return the name of a month (1 to 12) or a day (1 for Monday to 7) as it stands in a date, or
    /// alone; a null string for any other number.
    YString monthName(int month, FormatType type = LongForm) const;
    YString standaloneMonthName(int month, FormatType type = LongForm) const;
    YString dayName(int day, FormatType type = LongForm) const;
    YString standaloneDayName(int day, FormatType type = LongForm) const;
    /// Return the words for before and after noon.
    YString amText() const;
    YString pmText() const;

    /// Return the value in `format` with this locale's names and digits; a null string when it is
    /// invalid. The letters are those of YDateTime::toString, but yyyy is not padded, t is the name
    /// that the local zone has at that time.
    YString toString(const YDate &date, const YString &format) const;
    YString toString(const YTime &time, const YString &format) const;
    YString toString(const YDateTime &value, const YString &format) const;
    /// Likewise in the locale's own format.
    YString toString(const YDate &date, FormatType type = LongForm) const;
    YString toString(const YTime &time, FormatType type = LongForm) const;
    YString toString(const YDateTime &value, FormatType type = LongForm) const;

    /// Return what `text` spells in `format`, or the null value, as YDateTime::fromString does but
    /// with this locale's names and digits. ASCII digits are always accepted.
    YDate toDate(const YString &text, const YString &format) const;
    YTime toTime(const YString &text, const YString &format) const;
    YDateTime toDateTime(const YString &text, const YString &format) const;
    /// Likewise in the locale's own format. A date-time may also be a date alone.
    YDate toDate(const YString &text, FormatType type = LongForm) const;
    YTime toTime(const YString &text, FormatType type = LongForm) const;
    YDateTime toDateTime(const YString &text, FormatType type = LongForm) const;

    /// Returns the locale's row, for this library and its siblings.
    const YLocalePrivate *d() const;

private:
    yuint16 m_rowIndex = 0;
    yuint16 m_numberOptions = 0;
};

Y_DECLARE_FLAG_OPERATORS(YLocale::NumberOptions)

/// For the sibling libraries: this library neither sets nor reads it.
extern Y_CORE_EXPORT bool yx_locale_initialized;

} // namespace Tovrane
