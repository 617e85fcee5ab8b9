// Names of the stored settings the game keeps (engine Settings), in one place so no two
// readers spell a key differently.
#pragma once

namespace settingkeys {

inline constexpr const char* isFirstUseXml = "isFirstUseXml";  // bool, first-run marker
inline constexpr const char* isOpenBackgroundMusic = "isOpenBackgroundMusic";  // bool
inline constexpr const char* isOpenEffectMusic = "isOpenEffectMusic";          // bool
inline constexpr const char* isFans = "isFans";                                // bool
inline constexpr const char* isGuideCommend = "isGuideCommend";                // bool
inline constexpr const char* userInfo = "userInfo";    // int, 1 = offer registration
inline constexpr const char* xingqi = "xingqi";        // int, weekday of the last task reset
inline constexpr const char* local_day = "local_day";  // int (-1)
inline constexpr const char* local_day_givetile_count = "local_day_givetile_count";  // int
inline constexpr const char* local_day_share = "local_day_share";                    // int (-1)
inline constexpr const char* shared_weixin = "shared_weixin";                        // bool
inline constexpr const char* share_weixin_getzs_count = "share_weixin_getzs_count";  // int
inline constexpr const char* isFirstRecharge = "isFirstRecharge";                    // bool (true)
inline constexpr const char* NoReceiveGift = "NoReceiveGift";                        // bool (true)
inline constexpr const char* uid = "uid";                                            // int
inline constexpr const char* ugid = "ugid";                                          // int
inline constexpr const char* linkTrue = "linkTrue";                                  // int
inline constexpr const char* isHavelinkXml = "isHavelinkXml";                        // bool
inline constexpr const char* url_sys = "url_sys";                                    // text
inline constexpr const char* uploading_score = "uploading_score";                    // int (0)
inline constexpr const char* uploading_friendUid = "uploading_friendUid";            // int (-1)
inline constexpr const char* uploading_exp = "uploading_exp";                        // int (0)
inline constexpr const char* FriendInfo = "FriendInfo";                              // text
inline constexpr const char* Random_LastTime = "Random_LastTime";                    // text
inline constexpr const char* FreeFriend1 = "FreeFriend1";                            // int
inline constexpr const char* FreeFriend2 = "FreeFriend2";                            // int
inline constexpr const char* FreeFriend3 = "FreeFriend3";                            // int
inline constexpr const char* UIBZbishaji = "UIBZbishaji";                    // int, tip shown count
inline constexpr const char* UIBZbuzhuochenggong = "UIBZbuzhuochenggong";    // int
inline constexpr const char* UIBZchongwushangdian = "UIBZchongwushangdian";  // int
inline constexpr const char* UIBZchongwutouxiang = "UIBZchongwutouxiang";    // int
inline constexpr const char* UIBZzidanshengji = "UIBZzidanshengji";          // int
inline constexpr const char* chongci_jiaoxue = "chongci_jiaoxue";            // bool
inline constexpr const char* serverHost = "serverHost";  // text, empty = offline
// The share service's keys and the game's addresses: the build's own values, never logged.
inline constexpr const char* shareAppKey = "shareAppKey";                  // text, service key
inline constexpr const char* shareWeiboAppKey = "shareWeiboAppKey";        // text, "app_key"
inline constexpr const char* shareWeiboAppSecret = "shareWeiboAppSecret";  // text, "app_secret"
inline constexpr const char* shareRedirectUri = "shareRedirectUri";        // text, web site
inline constexpr const char* shareGameUrl = "shareGameUrl";                // text, game's page

}  // namespace settingkeys
