#include "core/services/keyword_terms.h"

#include <initializer_list>

namespace quorvane {

namespace {

QStringList termsOf(std::initializer_list<const char16_t *> terms) {
    QStringList list;
    list.reserve(qsizetype(terms.size()));
    for (const char16_t *term : terms) {
        list.append(QString::fromUtf16(term));
    }
    return list;
}

QList<KeywordCategory> buildTable() {
    return {
        {QStringLiteral("brands"),
         termsOf({u"华为", u"小米", u"阿里巴巴", u"腾讯", u"百度", u"京东", u"比亚迪", u"中国移动", u"中国银行",
                  u"海尔", u"联想", u"美团", u"字节跳动", u"抖音", u"微信", u"支付宝", u"大疆", u"宁德时代",
                  u"茅台", u"格力", u"蔚来", u"理想汽车", u"苹果公司", u"特斯拉", u"可口可乐", u"星巴克",
                  u"Apple", u"Google", u"Microsoft", u"Amazon", u"Tesla", u"Huawei", u"Xiaomi", u"Alibaba",
                  u"Tencent", u"Samsung", u"Sony", u"Nike", u"Toyota", u"Meta", u"OpenAI", u"Netflix"})},
        {QStringLiteral("leaders"),
         termsOf({u"孙中山", u"毛泽东", u"周恩来", u"邓小平", u"习近平", u"李强", u"林肯", u"罗斯福", u"丘吉尔",
                  u"戴高乐", u"甘地", u"曼德拉", u"拿破仑", u"普京", u"拜登", u"特朗普", u"马克龙", u"默克尔",
                  u"朔尔茨", u"莫迪", u"古特雷斯", u"冯德莱恩", u"肯尼迪", u"卢拉", u"奥巴马", u"联合国",
                  u"世界卫生组织", u"世界贸易组织",
                  u"Lincoln", u"Churchill", u"Gandhi", u"Mandela", u"Napoleon", u"Obama", u"Biden", u"Trump",
                  u"Macron", u"Merkel", u"Modi", u"Guterres"})},
        {QStringLiteral("actors"),
         termsOf({u"成龙", u"李连杰", u"周星驰", u"刘德华", u"梁朝伟", u"张国荣", u"周润发", u"甄子丹", u"吴京",
                  u"沈腾", u"黄渤", u"徐峥", u"葛优", u"姜文", u"章子怡", u"巩俐", u"赵薇", u"周迅", u"汤唯",
                  u"舒淇", u"张曼玉", u"刘亦菲", u"杨幂", u"赵丽颖", u"易烊千玺", u"王一博", u"肖战", u"胡歌",
                  u"张艺谋", u"陈凯歌", u"冯小刚", u"李安", u"王家卫", u"吴宇森", u"贾樟柯", u"郭帆", u"宁浩",
                  u"诺兰", u"Jackie Chan", u"Tom Hanks", u"Steven Spielberg"})},
        {QStringLiteral("places"),
         termsOf({u"故宫", u"长城", u"天安门", u"颐和园", u"兵马俑", u"布达拉宫", u"西湖", u"黄山", u"泰山",
                  u"九寨沟", u"张家界", u"漓江", u"青海湖", u"外滩", u"鼓浪屿", u"莫高窟", u"乐山大佛", u"峨眉山",
                  u"少林寺", u"埃菲尔铁塔", u"自由女神像", u"金字塔", u"富士山", u"大峡谷", u"卢浮宫",
                  u"Great Wall", u"Eiffel Tower"})},
        {QStringLiteral("cities"),
         termsOf({u"北京", u"上海", u"广州", u"深圳", u"天津", u"重庆", u"成都", u"杭州", u"武汉", u"西安",
                  u"南京", u"苏州", u"长沙", u"郑州", u"青岛", u"大连", u"厦门", u"宁波", u"沈阳", u"哈尔滨",
                  u"昆明", u"贵阳", u"南宁", u"桂林", u"拉萨", u"乌鲁木齐", u"兰州", u"银川", u"西宁",
                  u"呼和浩特", u"济南", u"合肥", u"福州", u"南昌", u"太原", u"石家庄", u"长春", u"海口", u"三亚",
                  u"珠海", u"东莞", u"佛山", u"无锡", u"纽约", u"伦敦", u"巴黎", u"东京", u"首尔", u"莫斯科",
                  u"柏林", u"悉尼", u"迪拜",
                  u"Beijing", u"Shanghai", u"Guangzhou", u"Shenzhen", u"Hangzhou", u"Chengdu", u"Guilin", u"Wuhan",
                  u"New York", u"London", u"Paris", u"Tokyo", u"Seoul", u"Moscow", u"Berlin"})},
        {QStringLiteral("regions"),
         termsOf({u"中国", u"美国", u"日本", u"韩国", u"俄罗斯", u"英国", u"法国", u"德国", u"意大利", u"西班牙",
                  u"印度", u"巴西", u"加拿大", u"澳大利亚", u"新西兰", u"墨西哥", u"阿根廷", u"南非", u"埃及",
                  u"沙特阿拉伯", u"阿联酋", u"土耳其", u"伊朗", u"以色列", u"新加坡", u"马来西亚", u"泰国", u"越南",
                  u"印度尼西亚", u"菲律宾", u"巴基斯坦", u"哈萨克斯坦", u"蒙古", u"瑞士", u"荷兰", u"挪威", u"瑞典",
                  u"芬兰", u"希腊", u"葡萄牙", u"欧洲", u"亚洲", u"非洲", u"北美洲", u"南美洲", u"大洋洲",
                  u"南极洲", u"香港", u"澳门", u"台湾", u"新疆", u"西藏", u"云南", u"四川", u"广东", u"青海",
                  u"China", u"United States", u"Japan", u"India", u"Russia", u"France", u"Germany", u"Brazil",
                  u"Canada", u"Europe", u"Asia", u"Africa", u"Hong Kong"})},
        {QStringLiteral("animals"),
         termsOf({u"大熊猫", u"熊猫", u"东北虎", u"老虎", u"狮子", u"大象", u"长颈鹿", u"金丝猴", u"丹顶鹤",
                  u"藏羚羊", u"白鳍豚", u"中华鲟", u"海豚", u"鲸鱼", u"企鹅", u"北极熊", u"袋鼠", u"考拉", u"骆驼",
                  u"斑马", u"猎豹", u"海龟", u"雪豹", u"朱鹮", u"麋鹿",
                  u"panda", u"tiger", u"elephant", u"dolphin", u"penguin", u"whale"})},
        {QStringLiteral("people"),
         termsOf({u"钱学森", u"袁隆平", u"屠呦呦", u"杨振宁", u"李政道", u"钟南山", u"华罗庚", u"邓稼先",
                  u"爱因斯坦", u"牛顿", u"霍金", u"居里夫人", u"达尔文", u"姚明", u"刘翔", u"李娜", u"郎平", u"孙杨",
                  u"谷爱凌", u"苏炳添", u"马龙", u"梅西", u"马斯克", u"马云", u"任正非", u"雷军",
                  u"Einstein", u"Elon Musk", u"Yao Ming", u"Messi"})},
    };
}

} // namespace

const QList<KeywordCategory> &keywordTable() {
    static const QList<KeywordCategory> table = buildTable();
    return table;
}

} // namespace quorvane
